// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <gmp.h>

#include "geometry/affine_map.h"

// An exact fraction, through GNU MP's rationals: what a map is when its
// entries are known exactly (reflections, typed factors and decimals, whole
// translations, quarter turns), so that questions such as "is this 1?" or
// "is this matrix singular?" get a yes or no without a tolerance.
class Rational {
public:
    Rational() { mpq_init(q_); }
    Rational(long value);
    Rational(const Rational& other);
    Rational& operator=(const Rational& other);
    // Moved by swapping GMP's pointers: vectors of fractions grow and
    // shift without copying digits.
    Rational(Rational&& other) noexcept
    {
        mpq_init(q_);
        mpq_swap(q_, other.q_);
    }
    Rational& operator=(Rational&& other) noexcept
    {
        mpq_swap(q_, other.q_);
        return *this;
    }
    ~Rational() { mpq_clear(q_); }

    // numerator / denominator (≠ 0), in lowest terms.
    static Rational OfWhole(mpz_srcptr numerator, mpz_srcptr denominator);
    // The double's value exactly: every double is a fraction p / 2^k.
    static Rational OfDouble(double value);
    // The decimal that a person typed or read for this double: the shortest
    // decimal that reads back as it (0.1 for 0.1000000000000000055…).
    static Rational OfShortestDecimal(double value);

    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    friend Rational operator/(const Rational& a, const Rational& b); // b ≠ 0
    Rational operator-() const;
    friend bool operator==(const Rational& a, const Rational& b) { return mpq_equal(a.q_, b.q_) != 0; }
    friend bool operator<(const Rational& a, const Rational& b) { return mpq_cmp(a.q_, b.q_) < 0; }
    friend bool operator<=(const Rational& a, const Rational& b) { return mpq_cmp(a.q_, b.q_) <= 0; }
    // The largest whole number not above it.
    Rational Floor() const;
    // It divided by 2^n.
    Rational Halved(unsigned long n = 1) const;

    int Sign() const { return mpq_sgn(q_); }
    bool IsZero() const { return Sign() == 0; }
    double ToDouble() const { return mpq_get_d(q_); }
    // "3", "-7/4": numerator and denominator in lowest terms.
    std::string Text() const;
    bool IsSquare() const;
    // The square root of a square, else nothing.
    std::optional<Rational> SquareRoot() const;
    // The numerator and the denominator as rationals.
    Rational Numerator() const;
    Rational Denominator() const;
    // Greatest common divisor and least common multiple of whole numbers.
    static Rational Gcd(const Rational& a, const Rational& b);
    static Rational Lcm(const Rational& a, const Rational& b);
    // For GNU MP and MPFR calls that read the fraction.
    mpq_srcptr Get() const { return q_; }

private:
    mpq_t q_;
};

Rational Abs(const Rational& q);

// A map x ↦ A · x + b with exact entries, composed exactly.
struct RationalMap {
    std::array<Rational, 9> A;
    std::array<Rational, 3> b;
};

RationalMap RationalIdentity();
// The map `first`, then x ↦ M · x + v.
RationalMap Then(const RationalMap& first, const RationalMap& then);
// The typed or read values of a map given by doubles, each its shortest
// decimal.
RationalMap ShortestDecimalsOf(const AffineMap& map);

// A map of the menu as a teacher means it: the factor as typed (its
// shortest decimal), and a rotation only where its cosine and sine are
// whole (multiples of 90°); other rotations have no exact entries.
std::optional<RationalMap> ExactMenuMap(MapKind kind, double factor, std::optional<std::int32_t> degrees);
RationalMap ExactTranslation(const std::array<std::int32_t, 3>& v);
