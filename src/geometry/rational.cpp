// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/rational.h"

#include "geometry/plain_numbers.h"
#include <cstdlib>
#include <memory>

// Wraps GMP's rational calls in a value type, then builds exact affine maps on it. The arithmetic
// starts from a fresh Rational, which mpq_init sets to 0/1, and writes into its q_. GMP's rational
// functions expect lowest terms and a positive denominator, so code that sets both numerator and
// denominator by hand ends with mpq_canonicalize. Maps given by doubles pass through
// OfShortestDecimal, and Then composes two maps entry by entry.
Rational::Rational(long value)
{
    mpq_init(q_);
    mpq_set_si(q_, value, 1);
}

Rational::Rational(const Rational& other)
{
    // mpq_set needs an initialised target, so this comes first.
    mpq_init(q_);
    mpq_set(q_, other.q_);
}

Rational& Rational::operator=(const Rational& other)
{
    mpq_set(q_, other.q_);
    return *this;
}

Rational Rational::OfDouble(double value)
{
    Rational r;
    // Exact for finite values; a GMP fraction cannot hold an infinity or NaN.
    mpq_set_d(r.q_, value);
    return r;
}

Rational Rational::OfShortestDecimal(double value)
{
    // The shortest text that reads back as the same double, with a point
    // and no locale: "0.1", "1.75e-07", "-1e+300".
    const std::string text = ShortestText(value);
    const std::size_t e = text.find('e');
    // Without an exponent e is npos, and substr then takes the whole text.
    std::string mantissa = text.substr(0, e);
    const long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
    long decimals = 0;
    if (const std::size_t point = mantissa.find('.'); point != std::string::npos) {
        decimals = static_cast<long>(mantissa.size() - point - 1);
        mantissa.erase(point, 1);
    }
    Rational r;
    mpz_set_str(mpq_numref(r.q_), mantissa.c_str(), 10);
    // For 1.75e-07 the mantissa is 175 with two decimals and the exponent −7, so shift is −9 and
    // the fraction 175/10⁹, reduced below to 7/40000000.
    const long shift = exponent - decimals; // value = mantissa · 10^shift
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
    if (shift < 0)
        mpz_set(mpq_denref(r.q_), power);
    else
        mpz_mul(mpq_numref(r.q_), mpq_numref(r.q_), power);
    mpz_clear(power);
    mpq_canonicalize(r.q_);
    return r;
}

Rational operator+(const Rational& a, const Rational& b)
{
    Rational r;
    mpq_add(r.q_, a.q_, b.q_);
    return r;
}

Rational operator-(const Rational& a, const Rational& b)
{
    Rational r;
    mpq_sub(r.q_, a.q_, b.q_);
    return r;
}

Rational operator*(const Rational& a, const Rational& b)
{
    Rational r;
    mpq_mul(r.q_, a.q_, b.q_);
    return r;
}

Rational operator/(const Rational& a, const Rational& b)
{
    Rational r;
    mpq_div(r.q_, a.q_, b.q_);
    return r;
}

Rational Rational::operator-() const
{
    Rational r;
    mpq_neg(r.q_, q_);
    return r;
}

Rational Rational::OfWhole(mpz_srcptr numerator, mpz_srcptr denominator)
{
    Rational r;
    mpq_set_num(r.q_, numerator);
    mpq_set_den(r.q_, denominator);
    // Also moves a minus sign to the numerator: 6/−4 becomes −3/2.
    mpq_canonicalize(r.q_);
    return r;
}

std::string Rational::Text() const
{
    // With nullptr GMP allocates the text itself, by default with malloc, hence std::free.
    const std::unique_ptr<char, void (*)(void*)> text(mpq_get_str(nullptr, 10, q_), std::free);
    return text.get();
}

bool Rational::IsSquare() const
{
    // In lowest terms the two parts share no factor, so the fraction is a square exactly when both
    // are: 9/4 is, 1/2 is not.
    return Sign() >= 0 && mpz_perfect_square_p(mpq_numref(q_)) && mpz_perfect_square_p(mpq_denref(q_));
}

std::optional<Rational> Rational::SquareRoot() const
{
    if (!IsSquare())
        return std::nullopt;
    Rational r;
    mpz_sqrt(mpq_numref(r.q_), mpq_numref(q_));
    mpz_sqrt(mpq_denref(r.q_), mpq_denref(q_));
    mpq_canonicalize(r.q_);
    return r;
}

Rational Rational::Numerator() const
{
    Rational r;
    // The denominator stays 1 from mpq_init, so the result is whole.
    mpz_set(mpq_numref(r.q_), mpq_numref(q_));
    return r;
}

Rational Rational::Denominator() const
{
    Rational r;
    mpz_set(mpq_numref(r.q_), mpq_denref(q_));
    return r;
}

// Reads the numerators alone, as Lcm does, so the arguments must be whole.
Rational Rational::Gcd(const Rational& a, const Rational& b)
{
    Rational r;
    mpz_gcd(mpq_numref(r.q_), mpq_numref(a.q_), mpq_numref(b.q_));
    return r;
}

Rational Rational::Lcm(const Rational& a, const Rational& b)
{
    Rational r;
    mpz_lcm(mpq_numref(r.q_), mpq_numref(a.q_), mpq_numref(b.q_));
    return r;
}

Rational Rational::Floor() const
{
    Rational r;
    // Rounds toward minus infinity, so −7/4 gives −2 and not −1.
    mpz_fdiv_q(mpq_numref(r.q_), mpq_numref(q_), mpq_denref(q_));
    return r;
}

Rational Rational::Halved(unsigned long n) const
{
    Rational r;
    mpq_div_2exp(r.q_, q_, n);
    return r;
}

Rational Abs(const Rational& q)
{
    return q.Sign() < 0 ? -q : q;
}

RationalMap RationalIdentity()
{
    RationalMap map;
    for (int i = 0; i < 3; ++i)
        map.A[4 * i] = Rational(1);
    return map;
}

RationalMap Then(const RationalMap& first, const RationalMap& then)
{
    RationalMap result;
    // Putting the first map into the second gives then.A · (first.A · x + first.b) + then.b, so
    // then.A stands on the left in both products.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                result.A[3 * r + c] = result.A[3 * r + c] + then.A[3 * r + k] * first.A[3 * k + c];
        result.b[r] = then.b[r];
        for (int k = 0; k < 3; ++k)
            result.b[r] = result.b[r] + then.A[3 * r + k] * first.b[k];
    }
    return result;
}

RationalMap ShortestDecimalsOf(const AffineMap& map)
{
    RationalMap result;
    for (int i = 0; i < 9; ++i)
        result.A[i] = Rational::OfShortestDecimal(map.A[i]);
    for (int i = 0; i < 3; ++i)
        result.b[i] = Rational::OfShortestDecimal(map.b[i]);
    return result;
}

std::optional<RationalMap> ExactMenuMap(MapKind kind, double factor, std::optional<std::int32_t> degrees)
{
    Rotation quarter{1.0, 0.0};
    if (degrees) {
        if (*degrees % 90 != 0)
            return std::nullopt;
        static constexpr Rotation turns[] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
        // Adding 4 turns a negative remainder into an index: −90 gives −1, then 3, which is cosine
        // 0 and sine −1.
        quarter = turns[((*degrees / 90) % 4 + 4) % 4];
    }
    const MatrixArray M = MapMatrix(kind, factor, quarter);
    RationalMap map;
    for (int i = 0; i < 9; ++i)
        map.A[i] = Rational::OfShortestDecimal(M[i]);
    return map;
}

RationalMap ExactTranslation(const std::array<std::int32_t, 3>& v)
{
    RationalMap map = RationalIdentity();
    for (int i = 0; i < 3; ++i)
        map.b[i] = Rational(v[i]);
    return map;
}
