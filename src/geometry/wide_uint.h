// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

// The unsigned 128-bit integers of the software extended format: the
// compiler's own where it has them (GCC, Clang), else a pair of 64-bit
// words. RAUM_PORTABLE_WIDE picks the pair everywhere, so that it can be
// checked against the hardware format on any machine.

// a × b as the high and low words of the 128-bit product, from four 32-bit
// partial products; no carry is lost.
struct WideProduct {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr WideProduct MultiplyWide(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column: each term below 2^32, so the sum cannot overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

class PortableU128 {
    struct Division;

public:
    constexpr PortableU128() = default;
    template <std::integral T>
    constexpr PortableU128(T value) : high_(0), low_(static_cast<std::uint64_t>(value))
    {
    }
    constexpr PortableU128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr explicit operator std::uint64_t() const { return low_; }
    constexpr std::uint64_t High() const { return high_; }

    friend constexpr bool operator==(const PortableU128&, const PortableU128&) = default;
    friend constexpr auto operator<=>(const PortableU128& a, const PortableU128& b)
    {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    friend constexpr PortableU128 operator+(const PortableU128& a, const PortableU128& b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr PortableU128 operator-(const PortableU128& a, const PortableU128& b)
    {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    // The low 128 bits of the product.
    friend constexpr PortableU128 operator*(const PortableU128& a, const PortableU128& b)
    {
        const WideProduct p = MultiplyWide(a.low_, b.low_);
        return {p.high + a.high_ * b.low_ + a.low_ * b.high_, p.low};
    }
    friend constexpr PortableU128 operator&(const PortableU128& a, const PortableU128& b)
    {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }
    friend constexpr PortableU128 operator|(const PortableU128& a, const PortableU128& b)
    {
        return {a.high_ | b.high_, a.low_ | b.low_};
    }
    friend constexpr PortableU128 operator^(const PortableU128& a, const PortableU128& b)
    {
        return {a.high_ ^ b.high_, a.low_ ^ b.low_};
    }
    template <std::integral T>
    friend constexpr PortableU128 operator<<(const PortableU128& a, T shift)
    {
        const int s = static_cast<int>(shift);
        if (s == 0)
            return a;
        if (s >= 64)
            return {a.low_ << (s - 64), 0};
        return {(a.high_ << s) | (a.low_ >> (64 - s)), a.low_ << s};
    }
    template <std::integral T>
    friend constexpr PortableU128 operator>>(const PortableU128& a, T shift)
    {
        const int s = static_cast<int>(shift);
        if (s == 0)
            return a;
        if (s >= 64)
            return {0, a.high_ >> (s - 64)};
        return {a.high_ >> s, (a.low_ >> s) | (a.high_ << (64 - s))};
    }
    template <std::integral T>
    constexpr PortableU128& operator<<=(T shift) { return *this = *this << shift; }
    template <std::integral T>
    constexpr PortableU128& operator>>=(T shift) { return *this = *this >> shift; }
    constexpr PortableU128& operator|=(const PortableU128& b) { return *this = *this | b; }
    constexpr PortableU128& operator&=(const PortableU128& b) { return *this = *this & b; }
    constexpr PortableU128& operator+=(const PortableU128& b) { return *this = *this + b; }
    constexpr PortableU128& operator-=(const PortableU128& b) { return *this = *this - b; }

    // Bit by bit, as on paper: only the division of the extended format
    // uses it.
    friend constexpr PortableU128 operator/(const PortableU128& a, const PortableU128& b);
    friend constexpr PortableU128 operator%(const PortableU128& a, const PortableU128& b);

private:
    // For divisors below 2^127, as in the extended format's division.
    static constexpr Division DivMod(const PortableU128& a, const PortableU128& b);

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct PortableU128::Division {
    PortableU128 quotient;
    PortableU128 remainder;
};

constexpr PortableU128::Division PortableU128::DivMod(const PortableU128& a, const PortableU128& b)
{
    PortableU128 quotient, remainder;
    const int bits = a.high_ != 0 ? 128 - std::countl_zero(a.high_) : 64 - std::countl_zero(a.low_);
    for (int i = bits - 1; i >= 0; --i) {
        // remainder < b ≤ 2^127 here, so the shift loses nothing
        remainder = (remainder << 1) | ((a >> i) & PortableU128(1));
        quotient = quotient << 1;
        if (remainder >= b) {
            remainder = remainder - b;
            quotient = quotient | PortableU128(1);
        }
    }
    return {quotient, remainder};
}

constexpr PortableU128 operator/(const PortableU128& a, const PortableU128& b)
{
    return PortableU128::DivMod(a, b).quotient;
}

constexpr PortableU128 operator%(const PortableU128& a, const PortableU128& b)
{
    return PortableU128::DivMod(a, b).remainder;
}

#if defined(__SIZEOF_INT128__) && !defined(RAUM_PORTABLE_WIDE)
using U128 = unsigned __int128;
#else
using U128 = PortableU128;
#endif
