// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/affine_map.h"
#include "geometry/rational.h"

#include <mpfr.h>

// A number of the form q₀ + q₁·√m₁ + q₂·√m₂ + …, the q fractions and the m
// distinct square-free whole numbers above 1: what the turns by multiples
// of 15° are made of (cos 15° = (√6 + √2)/4), and the roots of a quadratic
// with rational coefficients (1 + √2). Sums, products and quotients of such
// numbers are such numbers again, and the roots of distinct square-free
// numbers are independent over the fractions, so a number is 0 exactly
// when all its q are: every "is this 0?" is answered exactly. The sign is
// decided by MPFR at a precision raised until the error cannot reach 0.
//
// A radicand beyond 2³² or more than 16 terms throws RootFieldTooLarge:
// then the caller describes the map with rounding instead.
struct RootFieldTooLarge : std::runtime_error {
    RootFieldTooLarge() : std::runtime_error("root field too large") {}
};

class Surd {
public:
    struct Term {
        std::uint64_t radicand; // 1 for the fraction itself
        Rational coefficient;   // never 0
    };

    Surd() = default;
    Surd(long value);
    Surd(const Rational& value);
    // √n for a whole n ≥ 0, its square factors taken out: √12 = 2√3.
    static Surd Root(std::uint64_t n);
    // cos and sin of a whole number of degrees that is a multiple of 15.
    static std::optional<Surd> CosineOfDegrees(std::int32_t degrees);
    static std::optional<Surd> SineOfDegrees(std::int32_t degrees);

    friend Surd operator+(const Surd& a, const Surd& b);
    friend Surd operator-(const Surd& a, const Surd& b);
    friend Surd operator*(const Surd& a, const Surd& b);
    friend Surd operator/(const Surd& a, const Surd& b); // b ≠ 0
    Surd operator-() const;
    friend bool operator==(const Surd& a, const Surd& b);

    bool IsZero() const { return parts_.empty(); }
    int Sign() const;
    std::optional<Rational> AsRational() const;
    double ToDouble() const;
    // The double nearest to it (rounded from 128 bits where it has roots).
    double NearestDouble() const;
    // The square root where it is one of these with the same or fewer
    // radicals: of a fraction p/q, √(pq)/q; else nothing.
    std::optional<Surd> SquareRoot() const;
    // The primes under the roots.
    std::vector<std::uint64_t> Primes() const;
    std::vector<Term> Terms() const;
    std::size_t TermCount() const { return parts_.size(); }

    // As a class writes it, with hyphen-minus: "3", "-7/4", "√3/2",
    // "-√2/2", "2√3", "1 + √2", "(√6 + √2)/4", "-(√6 - √2)/4": the fraction
    // first, then the roots from the largest radicand; a sum over a common
    // denominator; a negative sum as the minus of its positive.
    std::string Text() const;

private:
    // A whole number of GNU MP, moved by swapping.
    struct Whole {
        mpz_t z;
        Whole() { mpz_init(z); }
        explicit Whole(long v) { mpz_init_set_si(z, v); }
        Whole(const Whole& o) { mpz_init_set(z, o.z); }
        Whole(Whole&& o) noexcept
        {
            mpz_init(z);
            mpz_swap(z, o.z);
        }
        Whole& operator=(const Whole& o)
        {
            mpz_set(z, o.z);
            return *this;
        }
        Whole& operator=(Whole&& o) noexcept
        {
            mpz_swap(z, o.z);
            return *this;
        }
        ~Whole() { mpz_clear(z); }
    };
    struct Part {
        std::uint64_t radicand;
        Whole numerator; // never 0
    };
    // Σ numerator·√radicand / denominator: parts by radicand, ascending;
    // the denominator positive and without a divisor common to all
    // numerators. Sums and products of whole numbers need no divisor each.
    std::vector<Part> parts_;
    Whole denominator_{1};

    void Normalize();
    // The value at `bits`, and a bound of its error.
    void Evaluate(mpfr_prec_t bits, mpfr_t value, mpfr_t error) const;
};

// A map x ↦ A · x + b with entries in the root field, composed exactly.
struct RootMap {
    std::array<Surd, 9> A;
    std::array<Surd, 3> b;
};
RootMap RootIdentity();
RootMap ThenRoot(const RootMap& first, const RootMap& then);
RootMap RootOf(const RationalMap& map);
// A typed entry as the number it was typed as. A decimal of up to 15
// significant digits reads back as that double and is taken as typed:
// nothing here. A double whose shortest decimal needs 16 or 17 digits came
// from a fraction or a root typed in the map dialog ("2/3", "√3/2") or from
// a turn's preset: the simplest fraction p/q (q ≤ 1000), q·√m (m square-free
// below 100, q's denominator ≤ 100) or cos or sin of a multiple of 15°
// whose nearest double it is.
std::optional<Surd> TypedRoot(double value);
// A typed map's entries, each as typed (above, or its shortest decimal).
RootMap TypedRootMap(const AffineMap& map);
// The map as fractions where all its entries are fractions.
std::optional<RationalMap> RationalOf(const RootMap& map);

// A typed map whose decimals are the rounding of textbook numbers: 0,3333
// or 0,333333333333333 for 1/3, 0,6667 for 2/3, 0,7071 for √2/2. An entry
// with 3 to 15 decimal places is taken as the simplest fraction p/q
// (q ≤ 12, q not a divisor of a power of 10, which a decimal writes as it
// is) or cos or sin of a multiple of 15° that lies less than a unit of its
// last place from it. `taken` holds each such value once, with what it
// rounds; none where no entry rounds anything.
struct RoundedInput {
    RootMap meant;
    std::vector<std::pair<double, Surd>> taken;
};
std::optional<RoundedInput> MeantByRoundedInput(const AffineMap& map);

// A menu map as a teacher means it, where its entries lie in the field:
// the factor as typed, a turn by a multiple of 15°.
std::optional<RootMap> RootMenuMap(MapKind kind, double factor, std::optional<std::int32_t> degrees);
