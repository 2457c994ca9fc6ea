// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "geometry/errors.h"
#include "geometry/plain_numbers.h"
#include "geometry/wide_uint.h"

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

    // Rounded once to double; infinite beyond the double range.
    double ToDouble() const;
    // Rounded to the nearest integer, ties to even; nothing when that lies
    // outside the signed 64-bit range.
    std::optional<std::int64_t> RoundToInt64() const;
    bool IsNaN() const { return kind_ == Kind::NaN; }
    bool IsInfinite() const { return kind_ == Kind::Infinite; }
    ExtendedBits Bits() const;

private:
    enum class Kind : std::uint8_t { Finite, Infinite, NaN };

    // The wide significand w with its exponent x: value = w × 2^(x − 127),
    // rounded to 64 bits, to a subnormal, or to infinity.
    static SoftExtended Round(bool negative, U128 wide, std::int64_t x);
    // The same for a wide significand whose top bit is set.
    static SoftExtended RoundNormalised(bool negative, U128 wide, std::int64_t x);
    // The same for results near the ends of the range.
    static SoftExtended RoundAtRangeEnds(bool negative, U128 wide, std::int64_t x);
    static SoftExtended Special(Kind kind, bool negative)
    {
        SoftExtended result;
        result.kind_ = kind;
        result.negative_ = negative;
        return result;
    }
    double ToDoubleAtRangeEnds() const;
    // Shifts the significand until its top bit is set (subnormals).
    void Normalise(std::uint64_t& significand, std::int64_t& exponent) const;

    bool negative_ = false;
    Kind kind_ = Kind::Finite;
    std::int32_t exponent_ = MinExponent;
    std::uint64_t significand_ = 0;
};

// The operations that every map and projection uses are inline: they run
// thirty times per map and forty per projection of the figure.

inline SoftExtended SoftExtended::RoundNormalised(bool negative, U128 wide, std::int64_t x)
{
    if (x < MinExponent || x >= MaxExponent)
        return RoundAtRangeEnds(negative, wide, x);
    std::uint64_t high = static_cast<std::uint64_t>(wide >> 64);
    const auto low = static_cast<std::uint64_t>(wide);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    // To nearest, ties to even; without a branch, as the bits are random.
    high += static_cast<std::uint64_t>(low > half) | (static_cast<std::uint64_t>(low == half) & high & 1);
    if (high == 0) { // carried out of the top bit
        high = half;
        ++x;
    }
    SoftExtended result;
    result.negative_ = negative;
    result.exponent_ = static_cast<std::int32_t>(x);
    result.significand_ = high;
    return result;
}

inline SoftExtended SoftExtended::Round(bool negative, U128 wide, std::int64_t x)
{
    if (wide == 0) {
        SoftExtended zero;
        zero.negative_ = negative;
        return zero;
    }
    const auto top = static_cast<std::uint64_t>(wide >> 64);
    const int shift = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<std::uint64_t>(wide));
    return RoundNormalised(negative, wide << shift, x - shift);
}

inline SoftExtended SoftExtended::FromInt(std::int32_t value)
{
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-std::int64_t(value)) : std::uint64_t(value);
    SoftExtended result;
    result.negative_ = negative;
    if (magnitude != 0) {
        const int zeros = std::countl_zero(magnitude);
        result.significand_ = magnitude << zeros;
        result.exponent_ = 63 - zeros;
    }
    return result;
}

inline SoftExtended SoftExtended::FromDouble(double value)
{
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (field == 0x7FF)
        return Special(fraction == 0 ? Kind::Infinite : Kind::NaN, negative);
    SoftExtended result;
    result.negative_ = negative;
    if (field != 0) {
        result.significand_ = (fraction | (std::uint64_t(1) << 52)) << 11;
        result.exponent_ = field - 1023;
    } else if (fraction != 0) { // a subnormal double is a normal extended
        const int zeros = std::countl_zero(fraction);
        result.significand_ = fraction << zeros;
        result.exponent_ = -1074 + 63 - zeros;
    }
    return result;
}

inline SoftExtended operator*(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.IsNaN() || b.IsNaN())
            return SoftExtended::Special(Kind::NaN, negative);
        const bool zero = (!a.IsInfinite() && a.significand_ == 0) || (!b.IsInfinite() && b.significand_ == 0);
        return SoftExtended::Special(zero ? Kind::NaN : Kind::Infinite, negative);
    }
    // Exact cases first: a zero, or a power of two (the matrix entries 0, 1
    // and −1, the projection's 0) only moves the other operand's exponent.
    constexpr std::uint64_t top = std::uint64_t(1) << 63;
    if (a.significand_ == 0 || b.significand_ == 0)
        return SoftExtended::Round(negative, 0, 0);
    const std::int64_t exponent = std::int64_t(a.exponent_) + b.exponent_;
    if ((a.significand_ == top || b.significand_ == top) && (a.significand_ & b.significand_ & top) != 0 &&
        exponent > SoftExtended::MinExponent && exponent < SoftExtended::MaxExponent) {
        SoftExtended result;
        result.negative_ = negative;
        result.exponent_ = static_cast<std::int32_t>(exponent);
        result.significand_ = a.significand_ == top ? b.significand_ : a.significand_;
        return result;
    }
    // value = (sa·sb) × 2^(ea + eb − 126); two normal significands give a
    // product whose top bit is bit 127 or bit 126.
    const U128 product = U128(a.significand_) * U128(b.significand_);
    if ((a.significand_ & b.significand_ & top) != 0) {
        const int shift = static_cast<int>(static_cast<std::uint64_t>(product >> 127) ^ 1);
        return SoftExtended::RoundNormalised(negative, product << shift, exponent + 1 - shift);
    }
    return SoftExtended::Round(negative, product, exponent + 1);
}

inline SoftExtended operator+(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.IsNaN() || b.IsNaN() || (a.IsInfinite() && b.IsInfinite() && a.negative_ != b.negative_))
            return SoftExtended::Special(Kind::NaN, false);
        return a.IsInfinite() ? a : b;
    }
    if (b.significand_ == 0)
        return a.significand_ == 0 ? SoftExtended::Round(a.negative_ && b.negative_, 0, 0) : a;
    if (a.significand_ == 0)
        return b;
    // Each significand sits at bits 62 … 125, leaving room for a carry; the
    // smaller operand is aligned to the larger exponent, every bit shifted
    // out folded into the lowest one.
    const SoftExtended& big = a.exponent_ >= b.exponent_ ? a : b;
    const SoftExtended& small = a.exponent_ >= b.exponent_ ? b : a;
    const U128 bigWide = U128(big.significand_) << 62;
    const std::int64_t distance = std::int64_t(big.exponent_) - small.exponent_;
    U128 smallWide;
    if (distance <= 62) { // only the zeros below bit 62 are shifted out
        smallWide = (U128(small.significand_) << 62) >> distance;
    } else if (distance < 126) {
        const int cut = static_cast<int>(distance - 62); // 1 … 63
        const std::uint64_t lost = small.significand_ & ((std::uint64_t(1) << cut) - 1);
        smallWide = (small.significand_ >> cut) | static_cast<std::uint64_t>(lost != 0);
    } else {
        smallWide = 1;
    }
    const std::int64_t x = std::int64_t(big.exponent_) + 2;
    if (big.negative_ == small.negative_)
        return SoftExtended::Round(big.negative_, bigWide + smallWide, x);
    if (bigWide >= smallWide) // exact cancellation gives +0
        return SoftExtended::Round(bigWide == smallWide ? false : big.negative_, bigWide - smallWide, x);
    return SoftExtended::Round(small.negative_, smallWide - bigWide, x);
}

inline double SoftExtended::ToDouble() const
{
    if (kind_ == Kind::Finite && significand_ == 0)
        return negative_ ? -0.0 : 0.0;
    // The usual case: a normal double, 11 bits rounded off.
    if (kind_ == Kind::Finite && significand_ >= (std::uint64_t(1) << 63) && exponent_ >= -1022 &&
        exponent_ <= 1023) {
        std::uint64_t kept = significand_ >> 11;
        const std::uint64_t dropped = significand_ & 0x7FF;
        std::int64_t exponent = exponent_;
        kept += static_cast<std::uint64_t>(dropped > 0x400) | (static_cast<std::uint64_t>(dropped == 0x400) & kept & 1);
        if (kept == (std::uint64_t(1) << 53)) {
            kept >>= 1;
            ++exponent;
        }
        if (exponent <= 1023) {
            const std::uint64_t bits = (std::uint64_t(negative_) << 63) | (std::uint64_t(exponent + 1023) << 52) |
                                       (kept & ((std::uint64_t(1) << 52) - 1));
            return BitCast<double>(bits);
        }
    }
    return ToDoubleAtRangeEnds();
}

inline std::optional<std::int64_t> SoftExtended::RoundToInt64() const
{
    if (kind_ != Kind::Finite)
        return std::nullopt;
    if (significand_ == 0 || exponent_ < -1)
        return 0; // zero, or below one half (a subnormal is far below)
    if (exponent_ >= 63) {
        if (negative_ && exponent_ == 63 && significand_ == (std::uint64_t(1) << 63))
            return INT64_MIN;
        return std::nullopt;
    }
    const int shift = 63 - exponent_; // 1 … 64
    std::uint64_t magnitude = static_cast<std::uint64_t>(U128(significand_) >> shift);
    const U128 fraction = U128(significand_) & ((U128(1) << shift) - 1);
    const U128 half = U128(1) << (shift - 1);
    magnitude += static_cast<std::uint64_t>(fraction > half) | (static_cast<std::uint64_t>(fraction == half) & magnitude & 1);
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    if (magnitude >= limit) // only −2^63 is still in range
        return negative_ && magnitude == limit ? std::optional<std::int64_t>(INT64_MIN) : std::nullopt;
    return negative_ ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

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

    double ToDouble() const { return static_cast<double>(value_); }
    std::optional<std::int64_t> RoundToInt64() const
    {
        // Values from 2^63 − 0.5 up round to 2^63 (ties to even); below −2^63
        // the next value is −2^63 − 1. Both limits are exact here.
        if (!(value_ >= -9223372036854775808.0L && value_ < 9223372036854775807.5L))
            return std::nullopt;
        // FISTP rounds in the default mode, to nearest with ties to even,
        // without the change of control word that a truncating cast needs.
        std::int64_t result;
        asm("fistpll %0" : "=m"(result) : "t"(value_) : "st");
        return result;
    }
    bool IsNaN() const { return std::isnan(value_); }
    bool IsInfinite() const { return std::isinf(value_); }
    ExtendedBits Bits() const;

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
[[gnu::always_inline]] inline double StoreAsDouble(const E& value)
{
    if (value.IsNaN())
        throw EInvalidOp();
    const double stored = value.ToDouble();
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}
