// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/rotation_words.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <regex>
#include <string>

#include "geometry/linear_maps.h"

namespace {

using L = long double;
const L Pi = std::numbers::pi_v<long double>;

// The turn by the right hand about e_axis by phi degrees (Rodrigues for a
// coordinate axis), entry (r, c).
L RightHand(int axis, L phi, int r, int c)
{
    const L cs = std::cos(phi * Pi / 180), sn = std::sin(phi * Pi / 180);
    if (r == axis || c == axis)
        return r == c ? 1 : 0;
    if (r == c)
        return cs;
    // e_{axis+1} goes to cos·e_{axis+1} + sin·e_{axis+2}.
    const int first = (axis + 1) % 3;
    return c == first ? sn : -sn;
}

int Letter(const std::string& s)
{
    return s[0] - 'x';
}

// "von der A- zur B-Achse" in the words, as the pair of axes.
std::pair<int, int> FromTo(const std::string& words)
{
    std::smatch m;
    EXPECT_TRUE(std::regex_search(words, m, std::regex("von der ([xyz])- zur ([xyz])-Achse"))) << words;
    return m.empty() ? std::pair{-1, -1} : std::pair{Letter(m[1]), Letter(m[2])};
}

MapKind TurnAbout(int axis)
{
    return axis == 0 ? MapKind::RotateXAxis : axis == 1 ? MapKind::RotateYAxis : MapKind::RotateZAxis;
}

} // namespace

// What the step says about the sense is what the menu's matrix does: the
// first axis named turns towards the second, and where the right hand's
// angle is given, the matrix is that turn by the right hand.
TEST(RotationWords, TheMenuTurnGoesTheWayItsStepSays)
{
    for (int axis = 0; axis < 3; ++axis)
        for (const std::int32_t degrees : {60, -60, 15, 100, -135, 420}) {
            const std::string words = MenuTurnWords(axis, degrees);
            SCOPED_TRACE(words);
            const MatrixArray M = MapMatrix(TurnAbout(axis), 0, RotationFor(AngleToRadians(degrees)));
            const auto [from, to] = FromTo(words);
            ASSERT_GE(from, 0);
            EXPECT_NE(from, axis);
            EXPECT_NE(to, axis);
            // M · e_from has a positive part along e_to once the turn is
            // taken the short way: a turn by |φ| mod 360 below 180°.
            const L turned = M[3 * to + from];
            EXPECT_GT(turned, 0);
            std::smatch m;
            if (std::regex_search(words, m, std::regex("nach der rechten Hand ((?:\u2212)?)(\\d+)°"))) {
                const L phi = (m[1].length() ? -1 : 1) * std::stold(m[2]);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(M[3 * r + c], RightHand(axis, phi, r, c), 1e-15) << r << c;
            } else {
                // Without a right-hand angle, the typed one is the right hand's.
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(M[3 * r + c], RightHand(axis, degrees, r, c), 1e-15) << r << c;
            }
        }
}

TEST(RotationWords, HalfTurnsAndWholeTurnsHaveNoSense)
{
    EXPECT_EQ(MenuTurnWords(1, 180), "um 180°");
    EXPECT_EQ(MenuTurnWords(0, -360), "um \u2212360°");
    EXPECT_EQ(RightHandSense(2, 180), "");
}

TEST(RotationWords, TheRightHandSenseNamesTheAxesThatTurnIntoEachOther)
{
    for (int axis = 0; axis < 3; ++axis)
        for (const double phi : {60.0, -60.0, 1e-3, -179.0}) {
            const std::string words = RightHandSense(axis, phi);
            SCOPED_TRACE(words);
            const auto [from, to] = FromTo(words);
            ASSERT_GE(from, 0);
            EXPECT_GT(RightHand(axis, phi, to, from), 0);
        }
}

namespace {

// Numbers at 256 bits: the texts' values and the cosines and sines they
// stand for, far beyond any rounding of double or long double (which is a
// double's where the C library computes it so, as in the browser build).
struct Big {
    mpfr_t x;
    Big() { mpfr_init2(x, 256); mpfr_set_ui(x, 0, MPFR_RNDN); }
    ~Big() { mpfr_clear(x); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
};

void SqrtOf(Big& out, const std::string& n)
{
    mpfr_set_str(out.x, n.c_str(), 10, MPFR_RNDN);
    mpfr_sqrt(out.x, out.x, MPFR_RNDN);
}

// A text of ExactTurnOf as its value: "−(√6 − √2)/4", "√3/2", "0,5", "1/2", "0".
bool ValueOf(std::string text, Big& value)
{
    bool negative = false;
    const std::string minus = "\u2212";
    if (text.rfind(minus, 0) == 0) {
        negative = true;
        text.erase(0, minus.size());
    }
    std::smatch m;
    Big a, b;
    if (std::regex_match(text, m, std::regex("\\(√(\\d+) (\u2212|\\+) √(\\d+)\\)/(\\d+)"))) {
        SqrtOf(a, m[1]);
        SqrtOf(b, m[3]);
        if (m[2] == "+")
            mpfr_add(value.x, a.x, b.x, MPFR_RNDN);
        else
            mpfr_sub(value.x, a.x, b.x, MPFR_RNDN);
        mpfr_div_ui(value.x, value.x, std::stoul(m[4]), MPFR_RNDN);
    } else if (std::regex_match(text, m, std::regex("√(\\d+)/(\\d+)"))) {
        SqrtOf(value, m[1]);
        mpfr_div_ui(value.x, value.x, std::stoul(m[2]), MPFR_RNDN);
    } else if (std::regex_match(text, m, std::regex("(\\d+),(\\d+)"))) {
        mpfr_set_str(value.x, (m[1].str() + "." + m[2].str()).c_str(), 10, MPFR_RNDN);
    } else if (std::regex_match(text, m, std::regex("(\\d+)/(\\d+)"))) {
        mpfr_set_str(value.x, m[1].str().c_str(), 10, MPFR_RNDN);
        mpfr_div_ui(value.x, value.x, std::stoul(m[2]), MPFR_RNDN);
    } else if (std::regex_match(text, m, std::regex("\\d+"))) {
        mpfr_set_str(value.x, text.c_str(), 10, MPFR_RNDN);
    } else {
        return false;
    }
    if (negative)
        mpfr_neg(value.x, value.x, MPFR_RNDN);
    return true;
}

// Whether the text is the value of cos (or sin, or −sin) of degrees, to 2^−200.
testing::AssertionResult IsTheValue(const std::string& text, std::int32_t degrees, int which)
{
    Big value, angle, expected, difference;
    if (!ValueOf(text, value))
        return testing::AssertionFailure() << "not a textbook number: " << text;
    mpfr_const_pi(angle.x, MPFR_RNDN);
    mpfr_mul_si(angle.x, angle.x, degrees, MPFR_RNDN);
    mpfr_div_ui(angle.x, angle.x, 180, MPFR_RNDN);
    if (which == 0)
        mpfr_cos(expected.x, angle.x, MPFR_RNDN);
    else
        mpfr_sin(expected.x, angle.x, MPFR_RNDN);
    if (which == 2)
        mpfr_neg(expected.x, expected.x, MPFR_RNDN);
    mpfr_sub(difference.x, value.x, expected.x, MPFR_RNDN);
    mpfr_abs(difference.x, difference.x, MPFR_RNDN);
    if (mpfr_cmp_ui_2exp(difference.x, 1, -200) < 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << text << " is " << mpfr_get_d(value.x, MPFR_RNDN) << ", not "
                                       << mpfr_get_d(expected.x, MPFR_RNDN);
}

} // namespace

TEST(RotationWords, ExactCosinesAndSinesOfFifteenDegreesAreTheirValues)
{
    for (std::int32_t degrees = -720; degrees <= 720; degrees += 15) {
        const auto turn = ExactTurnOf(degrees, ",");
        ASSERT_TRUE(turn) << degrees;
        EXPECT_TRUE(IsTheValue(turn->cosine, degrees, 0)) << "cos " << degrees << "°";
        EXPECT_TRUE(IsTheValue(turn->sine, degrees, 1)) << "sin " << degrees << "°";
        EXPECT_TRUE(IsTheValue(turn->minusSine, degrees, 2)) << "−sin " << degrees << "°";
        // Never a signed zero.
        EXPECT_NE(turn->cosine, "\u22120");
        EXPECT_NE(turn->sine, "\u22120");
    }
    EXPECT_FALSE(ExactTurnOf(10, ","));
    EXPECT_EQ(ExactTurnOf(30, ",")->cosine, "√3/2");
    EXPECT_EQ(ExactTurnOf(60, ",")->cosine, "0,5");
    EXPECT_EQ(ExactTurnOf(60, ".")->cosine, "0.5");
    EXPECT_EQ(ExactTurnOf(-45, ",")->sine, "\u2212√2/2");
}
