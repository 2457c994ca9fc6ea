// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text without the locale: the texts worked out by hand, and the
// printf stand-ins against the standard library's <charconv> on random
// doubles of every size.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "geometry/plain_numbers.h"

namespace {

struct Shortest {
    double value;
    const char* text;
};

// Both: the build's choice, and the stand-in wherever it is built.
void ExpectShortest(double value, const std::string& text)
{
    EXPECT_EQ(ShortestText(value), text);
    EXPECT_EQ(printf_charconv::ShortestText(value), text);
}

} // namespace

TEST(PlainNumbers, ShortestTextsWorkedByHand)
{
    const Shortest table[] = {
        {0.1, "0.1"},
        {1.75, "1.75"},
        {-1.75e-7, "-1.75e-07"},
        {1e300, "1e+300"},
        {-1e-300, "-1e-300"},
        {100, "100"},
        {1e5, "1e+05"}, // shorter than 100000
        {1e21, "1e+21"},
        {123456.0, "123456"},
        {0.001, "0.001"}, // as long as 1e-03: the point wins
        {0.0001, "1e-04"},
        {1e-5, "1e-05"},
        {0.00015, "0.00015"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {0.30000000000000004, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {9007199254740993.0, "9007199254740992"},
        // A whole number beyond 2⁵³ written out in full: its exact value
        // (%f style, 24 characters) is no longer than "1e+23"-style would be
        // with its 17 digits.
        {1e23, "1e+23"},
        {123456789012345680000.0, "123456789012345683968"},
        {0.0, "0"},
        {-0.0, "-0"},
    };
    for (const Shortest& row : table) {
        SCOPED_TRACE(row.text);
        ExpectShortest(row.value, row.text);
    }
}

TEST(PlainNumbers, ScientificAndReadingWorkedByHand)
{
    EXPECT_EQ(ScientificText(1.75, 17), "1.75000000000000000e+00");
    EXPECT_EQ(ScientificText(0.1, 17), "1.00000000000000006e-01");
    EXPECT_EQ(ScientificText(2.5e-300, 3), "2.500e-300");
    EXPECT_EQ(printf_charconv::ScientificText(0.1, 17), "1.00000000000000006e-01");
    for (const auto read : {&ReadPlainDecimal, &printf_charconv::ReadPlainDecimal}) {
        EXPECT_EQ(read("0.1"), 0.1);
        EXPECT_EQ(read("-15.000001"), -15.000001);
        EXPECT_EQ(read("1.75e-07"), 1.75e-07);
        EXPECT_EQ(read("x"), 0.0);
    }
}

TEST(PlainNumbers, BitCastGivesTheBitsOfADouble)
{
    EXPECT_EQ(BitCast<std::uint64_t>(1.0), 0x3FF0000000000000u);
    EXPECT_EQ(BitCast<std::uint64_t>(-0.0), 0x8000000000000000u);
    EXPECT_EQ(BitCast<double>(std::uint64_t{0x4000000000000000u}), 2.0);
}

#if RAUM_HAVE_FLOAT_CHARCONV
TEST(PlainNumbers, StandInsAgreeWithTheStandardLibrary)
{
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern (every exponent, subnormals among them), and short
        // decimals such as a box holds.
        double value = BitCast<double>(random());
        if (i % 2)
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                    std::pow(10.0, static_cast<double>(random() % 12));
        if (std::isnan(value))
            continue;
        ASSERT_EQ(printf_charconv::ShortestText(value), ShortestText(value)) << std::hexfloat << value;
        const int decimals = static_cast<int>(random() % 20);
        ASSERT_EQ(printf_charconv::ScientificText(value, decimals), ScientificText(value, decimals));
        const std::string text = ShortestText(value);
        ASSERT_EQ(BitCast<std::uint64_t>(printf_charconv::ReadPlainDecimal(text)),
                  BitCast<std::uint64_t>(ReadPlainDecimal(text)))
            << text;
    }
}
#endif
