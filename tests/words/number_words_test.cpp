// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of the analysis as a class reads them.

#include "words/number_words.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/composed_maps.h"

TEST(NumberWords, NumbersAsAClassWritesThem)
{
    // Under German settings too: the C library then writes and reads a
    // comma, which must not change a digit.
    const char* const old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        Number number;
        const char* text;
    };
    const Case cases[] = {
        {{250, "250"}, "250"},
        {{-1.75, "-7/4"}, "-1.75"},
        {{1.0 / 3, "1/3"}, "1/3"},
        {{1.00001, "100001/100000"}, "1.00001"},
        {{1.000030000300001, "1000030000300001/1000000000000000"}, "1.000030000300001"},
        {{-0.0625, "-1/16"}, "-0.0625"},
        {{1e-30, "1/1000000000000000000000000000000"}, "≈ 1·10⁻³⁰"},
        {{47.0 / 999999999999, "47/999999999999"}, "≈ 4.7·10⁻¹¹"},
        {{249.99999999999997, {}}, "250"},
        {{15.000000000000002, {}}, "15"},
        {{0.0001, {}}, "0.0001"},
        {{1e-12, {}}, "≈ 1·10⁻¹²"},
        {{0.8660254037844386, {}}, "≈ 0.86603"},
        {{-2.5779062, {}}, "≈ -2.5779"},
        {{-2.577906, {}}, "-2.577906"}, // six decimals that are the value
        {{-0.0, {}}, "0"},
        {{2e20, {}}, "≈ 2·10²⁰"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.number), c.text) << c.number.value;
    std::setlocale(LC_ALL, saved.c_str());
}

// A number that carries rounding is written with no more digits than a
// double holds, each of them right: without "≈" it is within the tolerance
// of the value, with "≈" within half a unit of its last digit.
TEST(NumberWords, RoundedNumbersHaveNoMoreDigitsThanTheyHold)
{
    std::mt19937 random(36);
    std::vector<double> values{500000000.000000179, 1.0000037, 0.99999, -1289047.0942, 1e14 + 0.5, 123456.789012345};
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), std::uniform_int_distribution<int>(-13, 49)(random)));
    for (const double x : values) {
        const std::string text = NumberText(Number{x, {}});
        SCOPED_TRACE(std::to_string(x) + " as " + text);
        if (text.find("·10") != std::string::npos)
            continue; // the scientific form has four digits by design
        const bool approximate = text.rfind("≈ ", 0) == 0;
        const std::string digits = approximate ? text.substr(std::string("≈ ").size()) : text;
        std::size_t significant = 0;
        bool leading = true;
        for (const char c : digits) {
            if (c >= '1' && c <= '9')
                leading = false;
            if (c >= '0' && c <= '9' && !leading)
                ++significant;
        }
        EXPECT_LE(significant, 15u);
        const double read = std::stod(digits); // a point: NumberText writes one
        const std::size_t point = digits.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
        if (approximate) {
            EXPECT_LE(std::fabs(read - x), 0.5000001 * std::pow(10.0, -decimals) + 1e-15 * std::fabs(x));
        } else {
            EXPECT_LE(std::fabs(read - x), 1e-9 * std::fabs(x));
        }
    }
}


// Two eigenvalues 2,8·10⁻¹⁰ apart read apart: each with the digits that
// tell it from the other, and no more than a double holds.
TEST(NumberWords, CloseEigenvaluesReadApart)
{
    ComposedMaps c;
    c.Typed({{1, 1e-10, 0, 2e-10, 1, 0, 0, 0, 2}, {0, 0, 0}});
    const MapAnalysis a = AnalyseMap(c.rounded, c.exact);
    ASSERT_EQ(a.eigenvalues.size(), 3u);
    const std::vector<Eigenvalue> told = ToldApart(a.eigenvalues);
    const std::string low = NumberText(told[0].value), high = NumberText(told[1].value);
    EXPECT_NE(low, high);
    // By hand: 1 ∓ √2·10⁻¹⁰; each text within half a unit of its last digit.
    for (const auto& [text, value] : {std::pair{low, 1 - std::sqrt(2.0) * 1e-10}, std::pair{high, 1 + std::sqrt(2.0) * 1e-10}}) {
        ASSERT_EQ(text.rfind("≈ ", 0), 0u) << text;
        const std::string digits = text.substr(std::string("≈ ").size());
        const std::size_t decimals = digits.size() - digits.find('.') - 1;
        EXPECT_LE(std::fabs(std::stod(digits) - value), 0.5000001 * std::pow(10.0, -static_cast<double>(decimals))) << text;
        EXPECT_LE(decimals, 15u) << text;
    }
    EXPECT_EQ(NumberText(told[2].value), "2");
}
