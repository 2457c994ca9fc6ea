#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "errors.h"

// Products and sums of coordinates are formed in the 80-bit extended format
// (64-bit significand, 15-bit exponent, round to nearest, ties to even) and
// rounded to double only where a value is stored. Two implementations give
// the same bits: the x87 hardware format where the compiler's long double is
// it, and a software one on 64-bit integers everywhere else. The build picks
// one as Extended; RAUM_SOFT_EXTENDED forces the software one.

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && defined(__GNUC__)
#define RAUM_HAVE_X87 1
#else
#define RAUM_HAVE_X87 0
#endif

#ifndef __SIZEOF_INT128__
#error "The software extended format needs unsigned __int128 (GCC or Clang on a 64-bit target)."
#endif

// The fields of an extended value, the same for both implementations:
// value = (−1)^negative × significand × 2^(exponent − 63). Normal numbers
// have the top bit of the significand set; subnormal ones have exponent
// −16382 and the top bit clear; zero has significand 0.
struct ExtendedBits {
    bool negative;
    bool infinite;
    bool nan;
    std::int32_t exponent;
    std::uint64_t significand;
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

class SoftExtended {
public:
    static constexpr std::int32_t MinExponent = -16382;
    static constexpr std::int32_t MaxExponent = 16383;

    SoftExtended() = default;

    static SoftExtended FromInt(std::int32_t value);
    static SoftExtended FromDouble(double value);
    // digits × 10^exponent10, correctly rounded; infinite beyond the range.
    static SoftExtended FromDecimal(bool negative, std::string_view digits, long exponent10);
    // The extended value nearest to π.
    static SoftExtended Pi();

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    SoftExtended operator-() const;

    // Rounded once to double; infinite beyond the double range.
    double ToDouble() const;
    // Rounded to the nearest integer, ties to even; nothing when that lies
    // outside the signed 64-bit range.
    std::optional<std::int64_t> RoundToInt64() const;
    bool IsNaN() const { return kind_ == Kind::NaN; }
    bool IsInfinite() const { return kind_ == Kind::Infinite; }
    ExtendedBits Bits() const;

    // cos and sin of a double angle, correctly rounded to double.
    static double Cos(double angle);
    static double Sin(double angle);

private:
    enum class Kind : std::uint8_t { Finite, Infinite, NaN };

    // The wide significand w with its exponent x: value = w × 2^(x − 127),
    // rounded to 64 bits, to a subnormal, or to infinity.
    static SoftExtended Round(bool negative, unsigned __int128 wide, std::int64_t x);
    static SoftExtended Special(Kind kind, bool negative);
    // Shifts the significand until its top bit is set (subnormals).
    void Normalise(std::uint64_t& significand, std::int64_t& exponent) const;

    bool negative_ = false;
    Kind kind_ = Kind::Finite;
    std::int32_t exponent_ = MinExponent;
    std::uint64_t significand_ = 0;
};

#if RAUM_HAVE_X87
// The hardware format: every operation is one x87 instruction.
class X87Extended {
public:
    X87Extended() = default;

    static X87Extended FromInt(std::int32_t value) { return X87Extended(value); }
    static X87Extended FromDouble(double value) { return X87Extended(value); }
    static X87Extended FromDecimal(bool negative, std::string_view digits, long exponent10);
    static X87Extended Pi() { return X87Extended(3.14159265358979323846264338327950288L); }

    friend X87Extended operator+(X87Extended a, X87Extended b) { return X87Extended(a.value_ + b.value_); }
    friend X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.value_ / b.value_); }
    X87Extended operator-() const { return X87Extended(-value_); }

    double ToDouble() const { return static_cast<double>(value_); }
    std::optional<std::int64_t> RoundToInt64() const;
    bool IsNaN() const { return std::isnan(value_); }
    bool IsInfinite() const { return std::isinf(value_); }
    ExtendedBits Bits() const;

    static double Cos(double angle);
    static double Sin(double angle);

    long double Value() const { return value_; }

private:
    explicit X87Extended(long double value) : value_(value) {}
    long double value_ = 0.0L;
};
#endif

#if RAUM_HAVE_X87 && !defined(RAUM_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

// Rounds an extended value to double, the one place where a result is stored.
// A value beyond the double range is an overflow: no stored coordinate,
// matrix entry or angle is ever infinite or undefined.
template <class E>
double StoreAsDouble(const E& value)
{
    if (value.IsNaN())
        throw EInvalidOp();
    const double stored = value.ToDouble();
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}
