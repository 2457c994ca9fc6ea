#include "extended.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using U128 = unsigned __int128;

namespace {

int BitLength(U128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// value >> shift, with every bit shifted out folded into the lowest bit, so
// that rounding later still sees that something was lost.
U128 ShiftRightSticky(U128 value, std::int64_t shift)
{
    if (shift <= 0)
        return value;
    if (shift >= 128)
        return value != 0 ? 1 : 0;
    const U128 lost = value & ((U128(1) << shift) - 1);
    return (value >> shift) | (lost != 0 ? 1 : 0);
}

// Unsigned integers of any length, little-endian in 32-bit words: just what
// exact decimal conversion needs.
class BigNumber {
public:
    explicit BigNumber(std::uint32_t value = 0)
    {
        if (value != 0)
            words_.push_back(value);
    }

    bool IsZero() const { return words_.empty(); }

    int BitLength() const
    {
        if (words_.empty())
            return 0;
        return 32 * static_cast<int>(words_.size() - 1) + 32 - std::countl_zero(words_.back());
    }

    bool Bit(int index) const
    {
        const std::size_t word = static_cast<std::size_t>(index) / 32;
        return word < words_.size() && ((words_[word] >> (index % 32)) & 1) != 0;
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& word : words_) {
            const std::uint64_t product = std::uint64_t(word) * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            words_.push_back(static_cast<std::uint32_t>(carry));
    }

    void ShiftLeft(int bits)
    {
        if (IsZero() || bits == 0)
            return;
        const int wordShift = bits / 32, bitShift = bits % 32;
        std::vector<std::uint32_t> shifted(words_.size() + wordShift + 1, 0);
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const std::uint64_t moved = std::uint64_t(words_[i]) << bitShift;
            shifted[i + wordShift] |= static_cast<std::uint32_t>(moved);
            shifted[i + wordShift + 1] |= static_cast<std::uint32_t>(moved >> 32);
        }
        words_ = std::move(shifted);
        Trim();
    }

    void ShiftRightOne()
    {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] >>= 1;
            if (i + 1 < words_.size())
                words_[i] |= words_[i + 1] << 31;
        }
        Trim();
    }

    friend bool operator>=(const BigNumber& a, const BigNumber& b)
    {
        if (a.words_.size() != b.words_.size())
            return a.words_.size() > b.words_.size();
        for (std::size_t i = a.words_.size(); i-- > 0;)
            if (a.words_[i] != b.words_[i])
                return a.words_[i] > b.words_[i];
        return true;
    }

    // this −= other, where this ≥ other.
    void Subtract(const BigNumber& other)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            std::int64_t difference = std::int64_t(words_[i]) - borrow -
                                      (i < other.words_.size() ? std::int64_t(other.words_[i]) : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t(1) << 32;
            words_[i] = static_cast<std::uint32_t>(difference);
        }
        Trim();
    }

    // Long division, one bit at a time: this becomes the quotient and the
    // result tells whether a remainder was left.
    bool DivideBy(BigNumber divisor)
    {
        BigNumber quotient;
        const int steps = BitLength() - divisor.BitLength();
        if (steps < 0)
            return !IsZero() && (*this = BigNumber(), true);
        divisor.ShiftLeft(steps);
        std::vector<bool> bits;
        for (int i = steps; i >= 0; --i) {
            const bool fits = *this >= divisor;
            if (fits)
                Subtract(divisor);
            bits.push_back(fits);
            divisor.ShiftRightOne();
        }
        const bool remainder = !IsZero();
        for (const bool bit : bits)
            quotient.MultiplyAdd(2, bit ? 1 : 0);
        *this = std::move(quotient);
        return remainder;
    }

private:
    void Trim()
    {
        while (!words_.empty() && words_.back() == 0)
            words_.pop_back();
    }

    std::vector<std::uint32_t> words_;
};

} // namespace

// --- SoftExtended -----------------------------------------------------------

SoftExtended SoftExtended::Special(Kind kind, bool negative)
{
    SoftExtended result;
    result.kind_ = kind;
    result.negative_ = negative;
    return result;
}

SoftExtended SoftExtended::Round(bool negative, U128 wide, std::int64_t x)
{
    SoftExtended result;
    result.negative_ = negative;
    if (wide == 0)
        return result;
    // Normalise so that bit 127 is set: then the value lies in [2^x, 2^(x+1)).
    const int shift = 128 - BitLength(wide);
    wide <<= shift;
    x -= shift;
    if (x < MinExponent) {
        // Subnormal: fewer significant bits at the smallest exponent.
        wide = ShiftRightSticky(wide, MinExponent - x);
        x = MinExponent;
    }
    std::uint64_t high = static_cast<std::uint64_t>(wide >> 64);
    const auto low = static_cast<std::uint64_t>(wide);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    if (low > half || (low == half && (high & 1) != 0)) {
        ++high;
        if (high == 0) { // carried out of the top bit
            high = half;
            ++x;
        }
    }
    if (x > MaxExponent)
        return Special(Kind::Infinite, negative);
    result.exponent_ = static_cast<std::int32_t>(x);
    result.significand_ = high;
    return result;
}

void SoftExtended::Normalise(std::uint64_t& significand, std::int64_t& exponent) const
{
    significand = significand_;
    exponent = exponent_;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
}

SoftExtended SoftExtended::FromInt(std::int32_t value)
{
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? -std::int64_t(value) : value;
    return Round(negative, magnitude, 127);
}

SoftExtended SoftExtended::FromDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (field == 0x7FF)
        return Special(fraction == 0 ? Kind::Infinite : Kind::NaN, negative);
    // value = m × 2^p
    const std::uint64_t m = field == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
    const int p = (field == 0 ? 1 : field) - 1075;
    return Round(negative, m, p + 127);
}

SoftExtended SoftExtended::FromDecimal(bool negative, std::string_view digits, long exponent10)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return Round(negative, 0, 0);
    // Far beyond the range either way: no need to compute exactly.
    const long magnitude = static_cast<long>(digits.size()) + exponent10;
    if (magnitude > 4940)
        return Special(Kind::Infinite, negative);
    if (magnitude < -4960)
        return Round(negative, 0, 0);

    BigNumber value;
    for (const char digit : digits)
        value.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    int binaryShift = 0; // the exact value is value × 2^−binaryShift
    bool inexact = false;
    if (exponent10 >= 0) {
        for (long i = 0; i < exponent10; ++i)
            value.MultiplyAdd(10, 0);
    } else {
        BigNumber divisor(1);
        for (long i = 0; i < -exponent10; ++i)
            divisor.MultiplyAdd(10, 0);
        // Enough quotient bits for the 64 kept and the rounding.
        binaryShift = std::max(0, divisor.BitLength() - value.BitLength() + 130);
        value.ShiftLeft(binaryShift);
        inexact = value.DivideBy(divisor);
    }
    // The top 128 bits of the quotient, the rest folded into the lowest bit.
    const int length = value.BitLength();
    U128 wide = 0;
    for (int i = length - 1; i >= std::max(0, length - 128); --i)
        wide = (wide << 1) | (value.Bit(i) ? 1 : 0);
    for (int i = length - 129; i >= 0 && !inexact; --i)
        inexact = value.Bit(i);
    const int kept = std::min(length, 128);
    wide <<= 128 - kept;
    if (inexact)
        wide |= 1;
    return Round(negative, wide, std::int64_t(length) - 1 - binaryShift);
}

SoftExtended SoftExtended::Pi()
{
    SoftExtended pi;
    pi.exponent_ = 1;
    pi.significand_ = 0xC90FDAA22168C235u;
    return pi;
}

SoftExtended SoftExtended::operator-() const
{
    SoftExtended result = *this;
    result.negative_ = !negative_;
    return result;
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN())
        return SoftExtended::Special(Kind::NaN, negative);
    const bool aZero = a.kind_ == Kind::Finite && a.significand_ == 0;
    const bool bZero = b.kind_ == Kind::Finite && b.significand_ == 0;
    if (a.IsInfinite() || b.IsInfinite())
        return SoftExtended::Special(aZero || bZero ? Kind::NaN : Kind::Infinite, negative);
    // value = (sa·sb) × 2^(ea + eb − 126)
    return SoftExtended::Round(negative, U128(a.significand_) * b.significand_,
                               std::int64_t(a.exponent_) + b.exponent_ + 1);
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    if (a.IsNaN() || b.IsNaN())
        return SoftExtended::Special(Kind::NaN, false);
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsInfinite() && b.IsInfinite() && a.negative_ != b.negative_)
            return SoftExtended::Special(Kind::NaN, false);
        return a.IsInfinite() ? a : b;
    }
    if (a.significand_ == 0 && b.significand_ == 0)
        return SoftExtended::Round(a.negative_ && b.negative_, 0, 0);
    if (a.significand_ == 0)
        return b;
    if (b.significand_ == 0)
        return a;
    // Each significand sits at bits 62 … 125, leaving room for a carry; the
    // smaller operand is aligned to the larger exponent.
    const SoftExtended& big = a.exponent_ >= b.exponent_ ? a : b;
    const SoftExtended& small = a.exponent_ >= b.exponent_ ? b : a;
    const U128 bigWide = U128(big.significand_) << 62;
    const U128 smallWide = ShiftRightSticky(U128(small.significand_) << 62,
                                            std::int64_t(big.exponent_) - small.exponent_);
    const std::int64_t x = std::int64_t(big.exponent_) + 2;
    if (big.negative_ == small.negative_)
        return SoftExtended::Round(big.negative_, bigWide + smallWide, x);
    if (bigWide == smallWide)
        return SoftExtended::Round(false, 0, 0); // exact cancellation gives +0
    if (bigWide > smallWide)
        return SoftExtended::Round(big.negative_, bigWide - smallWide, x);
    return SoftExtended::Round(small.negative_, smallWide - bigWide, x);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN())
        return SoftExtended::Special(Kind::NaN, negative);
    const bool aZero = !a.IsInfinite() && a.significand_ == 0;
    const bool bZero = !b.IsInfinite() && b.significand_ == 0;
    if ((a.IsInfinite() && b.IsInfinite()) || (aZero && bZero))
        return SoftExtended::Special(Kind::NaN, negative);
    if (a.IsInfinite() || bZero)
        return SoftExtended::Special(Kind::Infinite, negative);
    if (b.IsInfinite() || aZero)
        return SoftExtended::Round(negative, 0, 0);
    std::uint64_t sa, sb;
    std::int64_t ea, eb;
    a.Normalise(sa, ea);
    b.Normalise(sb, eb);
    // Two 64-bit steps of long division give a quotient of 127 or 128 bits:
    // sa/sb × 2^127, with the remainder folded into the lowest bit.
    const U128 first = (U128(sa) << 63) / sb;
    const U128 rest = (U128(sa) << 63) % sb;
    const U128 second = (rest << 64) / sb;
    const bool inexact = (rest << 64) % sb != 0;
    const U128 wide = (first << 64) | second | (inexact ? 1 : 0);
    return SoftExtended::Round(negative, wide, ea - eb);
}

double SoftExtended::ToDouble() const
{
    if (kind_ == Kind::NaN)
        return std::numeric_limits<double>::quiet_NaN();
    const double sign = negative_ ? -1.0 : 1.0;
    if (kind_ == Kind::Infinite)
        return sign * std::numeric_limits<double>::infinity();
    if (significand_ == 0)
        return sign * 0.0;
    std::uint64_t s;
    std::int64_t e;
    Normalise(s, e); // value = s × 2^(e − 63), s in [2^63, 2^64)
    // Keep the bits from 2^max(e − 52, −1074) up.
    const std::int64_t lowest = std::max<std::int64_t>(e - 52, -1074);
    const std::int64_t drop = lowest - (e - 63);
    std::uint64_t kept;
    if (drop >= 65) {
        kept = 0; // below half of the smallest subnormal
    } else {
        const U128 wide = U128(s) << 1; // room for drop = 64
        const U128 dropped = wide & ((U128(1) << (drop + 1)) - 1);
        kept = static_cast<std::uint64_t>(wide >> (drop + 1));
        const U128 half = U128(1) << drop;
        if (dropped > half || (dropped == half && (kept & 1) != 0))
            ++kept;
    }
    // kept × 2^lowest; kept may have grown to 2^53 by rounding.
    std::int64_t exponent = lowest;
    if (kept == (std::uint64_t(1) << 53)) {
        kept >>= 1;
        ++exponent;
    }
    std::uint64_t bits;
    if (kept < (std::uint64_t(1) << 52)) {
        bits = kept; // subnormal
    } else {
        const std::int64_t field = exponent + 52 + 1023;
        if (field >= 0x7FF)
            return sign * std::numeric_limits<double>::infinity();
        bits = (std::uint64_t(field) << 52) | (kept & ((std::uint64_t(1) << 52) - 1));
    }
    if (negative_)
        bits |= std::uint64_t(1) << 63;
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

std::optional<std::int64_t> SoftExtended::RoundToInt64() const
{
    if (kind_ != Kind::Finite)
        return std::nullopt;
    if (significand_ == 0)
        return 0;
    std::uint64_t s;
    std::int64_t e;
    Normalise(s, e);
    if (e < -1)
        return 0; // below one half
    std::uint64_t magnitude;
    if (e >= 63) {
        if (e > 63)
            return std::nullopt;
        magnitude = s; // 2^63 or more
    } else {
        const int shift = static_cast<int>(63 - e); // 1 … 64
        const U128 wide = U128(s);
        magnitude = static_cast<std::uint64_t>(wide >> shift);
        const U128 fraction = wide & ((U128(1) << shift) - 1);
        const U128 half = U128(1) << (shift - 1);
        if (fraction > half || (fraction == half && (magnitude & 1) != 0))
            ++magnitude;
    }
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    if (negative_) {
        if (magnitude > limit)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude >= limit)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

ExtendedBits SoftExtended::Bits() const
{
    return {negative_ && kind_ != Kind::NaN, kind_ == Kind::Infinite, kind_ == Kind::NaN,
            kind_ == Kind::Finite ? (significand_ == 0 ? 0 : exponent_) : 0,
            kind_ == Kind::Finite ? significand_ : 0};
}

double SoftExtended::Cos(double angle)
{
    return std::cos(angle);
}

double SoftExtended::Sin(double angle)
{
    return std::sin(angle);
}

// --- X87Extended ----------------------------------------------------------------

#if RAUM_HAVE_X87

X87Extended X87Extended::FromDecimal(bool negative, std::string_view digits, long exponent10)
{
    // The C library reads decimal text correctly rounded to long double.
    std::string text = negative ? "-0" : "0";
    text.append(digits);
    text += 'e';
    text += std::to_string(exponent10);
    return X87Extended(std::strtold(text.c_str(), nullptr));
}

std::optional<std::int64_t> X87Extended::RoundToInt64() const
{
    // Both limits are exact in the 64-bit significand.
    const long double rounded = std::rint(value_); // to nearest, ties to even
    if (!(rounded >= -9223372036854775808.0L && rounded <= 9223372036854775807.0L))
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

ExtendedBits X87Extended::Bits() const
{
    unsigned char raw[16] = {};
    std::memcpy(raw, &value_, 10);
    std::uint64_t significand;
    std::memcpy(&significand, raw, 8);
    const unsigned field = (raw[8] | (raw[9] << 8)) & 0x7FFF;
    const bool negative = (raw[9] & 0x80) != 0;
    if (field == 0x7FFF) {
        const bool nan = (significand << 1) != 0;
        return {negative && !nan, !nan, nan, 0, 0};
    }
    if (significand == 0)
        return {negative, false, false, 0, 0};
    return {negative, false, false, field == 0 ? -16382 : static_cast<std::int32_t>(field) - 16383,
            significand};
}

double X87Extended::Cos(double angle)
{
    return static_cast<double>(std::cos(static_cast<long double>(angle)));
}

double X87Extended::Sin(double angle)
{
    return static_cast<double>(std::sin(static_cast<long double>(angle)));
}

#endif
