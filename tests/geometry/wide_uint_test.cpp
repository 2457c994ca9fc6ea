// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The portable 128-bit integers against the compiler's own, on random
// operands from every width.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "geometry/wide_uint.h"

#ifdef __SIZEOF_INT128__

namespace {

using Native = unsigned __int128;

// Goes through the two 64-bit halves, so a mismatch in either half shows up in the native
// comparison.
Native ToNative(const PortableU128& v)
{
    return (Native(v.High()) << 64) | static_cast<std::uint64_t>(v);
}

PortableU128 ToPortable(Native v)
{
    return PortableU128(static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v));
}

} // namespace

TEST(PortableU128, AgreesWithTheCompilersIntegers)
{
    // The fixed seed gives the same operands on every run, so the round number in a failure trace
    // is enough to reproduce it.
    std::mt19937_64 random(20261215);
    const auto operand = [&] {
        // Any width from 0 to 128 bits, with runs of ones and zeros.
        Native v = (Native(random()) << 64) | random();
        // Shifts stay below 128 because shifting a native value by its full width is undefined. A
        // shift of 120 turns all ones into 255; 1 shifted by 64 sets only the lowest bit of the
        // high half.
        switch (random() % 4) {
        case 0: v >>= random() % 128; break;
        case 1: v = ~Native(0) >> (random() % 128); break;
        case 2: v = Native(1) << (random() % 128); break;
        default: break;
        }
        return v;
    };
    for (int i = 0; i < 200000; ++i) {
        const Native a = operand(), b = operand();
        // A shift of 63 leaves just 0 or 1, so y does become zero in some rounds.
        const std::uint64_t x = random() >> (random() % 64), y = random() >> (random() % 64);
        const int shift = static_cast<int>(random() % 128);
        const PortableU128 pa = ToPortable(a), pb = ToPortable(b);
        SCOPED_TRACE(i);
        const WideProduct p = MultiplyWide(x, y);
        // x is widened before multiplying, or the native product would lose its high half: 2^32
        // times 2^32 must give high 1, low 0.
        ASSERT_EQ((Native(p.high) << 64) | p.low, Native(x) * y);
        ASSERT_EQ(ToNative(pa + pb), a + b);
        // Unsigned wraparound is part of the comparison: when a < b, both sides must wrap modulo
        // 2^128.
        ASSERT_EQ(ToNative(pa - pb), a - b);
        ASSERT_EQ(ToNative(pa * pb), a * b);
        ASSERT_EQ(ToNative(pa << shift), a << shift);
        ASSERT_EQ(ToNative(pa >> shift), a >> shift);
        ASSERT_EQ(ToNative(pa & pb), a & b);
        ASSERT_EQ(ToNative(pa | pb), a | b);
        ASSERT_EQ(pa < pb, a < b);
        ASSERT_EQ(pa == pb, a == b);
        // Division is compared only for a nonzero 64-bit divisor and a dividend below 2^127.
        if (y != 0 && (a >> 127) == 0) { // the divisions of the extended format
            ASSERT_EQ(ToNative(pa / PortableU128(y)), a / y);
            ASSERT_EQ(ToNative(pa % PortableU128(y)), a % y);
        }
    }
}

#endif
