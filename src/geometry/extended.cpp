// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/extended.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>


namespace {


// value >> shift, with every bit shifted out folded into the lowest bit, so
// that rounding later still sees that something was lost.
U128 ShiftRightSticky(U128 value, std::int64_t shift)
{
    if (shift <= 0)
        return value;
    // Nothing but the sticky bit is left from here on. Below 128, binary 1001 shifted by 2 gives
    // 10 with 01 lost, hence 11.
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
        // Zero is the empty vector, and the last word of any other value is nonzero. BitLength and
        // operator>= rely on this, so operations that can clear the top word end with Trim.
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
        // The largest product plus carry is (2^32 − 1) · 2^32, which fits 64 bits. Zero has no
        // words, so only a nonzero addend makes it grow. The factor must not be 0, as the words
        // are not trimmed here.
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
            // Widened to 64 bits so that a bitShift of 0 moves nothing into the next word, without
            // shifting a 32-bit word by 32.
            const std::uint64_t moved = std::uint64_t(words_[i]) << bitShift;
            shifted[i + wordShift] |= static_cast<std::uint32_t>(moved);
            shifted[i + wordShift + 1] |= static_cast<std::uint32_t>(moved >> 32);
        }
        words_ = std::move(shifted);
        Trim();
    }

    void ShiftRightOne()
    {
        // Runs from the low word up, so that words_[i + 1] still holds its lowest bit when that
        // bit is handed down.
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] >>= 1;
            if (i + 1 < words_.size())
                words_[i] |= words_[i + 1] << 31;
        }
        Trim();
    }

    friend bool operator>=(const BigNumber& a, const BigNumber& b)
    {
        // More words means a larger value only because there are no leading zero words.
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
        // Borrowing example: 2^32 − 1 has low word 0 − 1, which becomes 0xFFFFFFFF with borrow 1;
        // the high word falls to 0 and Trim removes it.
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
        // Aligns the top bits, so that the divisor fits at most once per step. 13 / 3 starts at 3
        // · 4 = 12: it fits and leaves 1, then 6 and 3 do not, giving binary 100 = 4 with a
        // remainder. The divisor must not be zero.
        const int steps = BitLength() - divisor.BitLength();
        // A smaller dividend gives quotient 0; whether it was nonzero is read before it is
        // cleared.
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

SoftExtended SoftExtended::RoundAtRangeEnds(bool negative, U128 wide, std::int64_t x)
{
    // wide has its top bit set: the value lies in [2^x, 2^(x+1)).
    SoftExtended result;
    result.negative_ = negative;
    // The shift leaves the top bit clear and sets the exponent to the fixed subnormal one; the
    // sticky bit keeps a value just above a tie from looking like a tie.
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
        // Tested only after an increment, since a tiny value may have high = 0 without any carry.
        // A subnormal that rounds up to 2^63 needs no step here: with MinExponent it already is
        // the smallest normal number.
        if (high == 0) { // carried out of the top bit
            high = half;
            ++x;
        }
    }
    // Has to follow the rounding, because a carry can lift x from 16383 to 16384.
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
    // The significand must not be zero, or the shift would be 64; callers sort out zeros first.
    // The exponent may drop below MinExponent, which is why it is 64 bits wide here.
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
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
    // Short integers move up until their top bit is bit 127. An inexact value already fills all
    // 128 bits, so the sticky bit lands below the 64 that are kept.
    wide <<= 128 - kept;
    if (inexact)
        wide |= 1;
    // For 0.1, 1 is shifted by 133 and divided by 10, giving 130 bits: the exponent is 130 − 1 −
    // 133 = −4, and 0.1 lies in [2^−4, 2^−3).
    return Round(negative, wide, std::int64_t(length) - 1 - binaryShift);
}

SoftExtended SoftExtended::Pi()
{
    SoftExtended pi;
    // π lies in [2, 4), so the exponent is 1 and the significand is π × 2^62, rounded to an
    // integer.
    pi.exponent_ = 1;
    pi.significand_ = 0xC90FDAA22168C235u;
    return pi;
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN())
        return SoftExtended::Special(Kind::NaN, negative);
    // An infinite value also has significand 0, so the kind must be tested before a zero is
    // recognised.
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
    // For sa < sb the top bit is bit 126, and Round shifts once. 1/3 arrives with exponent 0 − 1 =
    // −1 and leaves with −2, as it lies in [1/4, 1/2).
    return SoftExtended::Round(negative, wide, ea - eb);
}

double SoftExtended::ToDoubleAtRangeEnds() const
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
    // A normal double drops 11 bits. At e = −1074 drop is 63 and one bit is kept; at e = −1075 it
    // is 64, and only rounding can still give the smallest subnormal.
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
        // A subnormal rounded up to 2^52 comes here as well and gets field −1074 + 52 + 1023 = 1,
        // the smallest normal double.
        const std::int64_t field = exponent + 52 + 1023;
        // Checked after rounding, which can carry a value just below 2^1024 up to it.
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

ExtendedBits SoftExtended::Bits() const
{
    // A NaN loses its sign and a zero reports exponent 0 instead of the stored MinExponent, so
    // that both implementations compare equal.
    return {negative_ && kind_ != Kind::NaN, kind_ == Kind::Infinite, kind_ == Kind::NaN,
            kind_ == Kind::Finite ? (significand_ == 0 ? 0 : exponent_) : 0,
            kind_ == Kind::Finite ? significand_ : 0};
}

// --- X87Extended ----------------------------------------------------------------

#if RAUM_HAVE_X87

X87Extended X87Extended::FromDecimal(bool negative, std::string_view digits, long exponent10)
{
    // The C library reads decimal text correctly rounded to long double.
    std::string text = negative ? "-0" : "0";
    // The leading 0 gives strtold a digit even when digits is empty, and keeps the sign of a zero.
    text.append(digits);
    text += 'e';
    text += std::to_string(exponent10);
    return X87Extended(std::strtold(text.c_str(), nullptr));
}

ExtendedBits X87Extended::Bits() const
{
    unsigned char raw[16] = {};
    // Ten bytes hold the value; the rest of a long double is padding and must not be read as part
    // of it.
    std::memcpy(raw, &value_, 10);
    std::uint64_t significand;
    std::memcpy(&significand, raw, 8);
    const unsigned field = (raw[8] | (raw[9] << 8)) & 0x7FFF;
    const bool negative = (raw[9] & 0x80) != 0;
    if (field == 0x7FFF) {
        // The format stores the top significand bit explicitly, so it is shifted out before the
        // fraction is tested: nonzero means NaN, zero infinity.
        const bool nan = (significand << 1) != 0;
        return {negative && !nan, !nan, nan, 0, 0};
    }
    if (significand == 0)
        return {negative, false, false, 0, 0};
    // Field 0 marks subnormals, which share the exponent −16382 with field 1.
    return {negative, false, false, field == 0 ? -16382 : static_cast<std::int32_t>(field) - 16383,
            significand};
}

#endif
