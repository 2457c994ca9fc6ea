// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/root_field.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>
#include <vector>

#include "support/root_text.h"

namespace {

// A value at 320 bits, from a text read apart from the code that wrote it.
struct Big {
    mpfr_t x;
    Big() { mpfr_init2(x, 320); }
    explicit Big(const std::string& text) : Big() { EXPECT_TRUE(roottext::Value(text, x)) << "unreadable: " << text; }
    ~Big() { mpfr_clear(x); }
    Big(const Big&) = delete;
};

// |a − b| within 2⁻²⁸⁰ of their size.
bool Same(const Big& a, const Big& b)
{
    Big d, size;
    mpfr_sub(d.x, a.x, b.x, MPFR_RNDN);
    mpfr_abs(d.x, d.x, MPFR_RNDN);
    mpfr_abs(size.x, a.x, MPFR_RNDN);
    mpfr_add_ui(size.x, size.x, 1, MPFR_RNDN);
    mpfr_mul_2si(size.x, size.x, -280, MPFR_RNDN);
    return mpfr_cmp(d.x, size.x) <= 0;
}

Surd Q(long p, long q = 1)
{
    return Surd(Rational(p) / Rational(q));
}

std::vector<Surd> Operands()
{
    return {Q(3),
            Q(-7, 4),
            Surd::Root(2),
            Surd::Root(3) * Q(1, 2),
            (Surd::Root(6) + Surd::Root(2)) * Q(1, 4),
            Q(1) + Surd::Root(2),
            Surd::Root(5) - Q(2),
            Q(2, 3) * Surd::Root(6) - Surd::Root(3) + Q(5),
            Surd::Root(2) + Surd::Root(3) + Surd::Root(5)};
}

} // namespace

// Sums, products and quotients, read back from their texts at 320 bits,
// equal the same operations on the operands' texts.
TEST(RootField, ArithmeticAgreesWithItsTextsAtHighPrecision)
{
    for (const Surd& a : Operands())
        for (const Surd& b : Operands()) {
            SCOPED_TRACE(a.Text() + " and " + b.Text());
            const Big x(a.Text()), y(b.Text());
            Big sum, difference, product, quotient;
            mpfr_add(sum.x, x.x, y.x, MPFR_RNDN);
            mpfr_sub(difference.x, x.x, y.x, MPFR_RNDN);
            mpfr_mul(product.x, x.x, y.x, MPFR_RNDN);
            mpfr_div(quotient.x, x.x, y.x, MPFR_RNDN);
            EXPECT_TRUE(Same(Big((a + b).Text()), sum)) << (a + b).Text();
            EXPECT_TRUE(Same(Big((a - b).Text()), difference)) << (a - b).Text();
            EXPECT_TRUE(Same(Big((a * b).Text()), product)) << (a * b).Text();
            EXPECT_TRUE(Same(Big((a / b).Text()), quotient)) << (a / b).Text();
            EXPECT_EQ((a / b) * b, a);
            EXPECT_NEAR((a * b).ToDouble(), mpfr_get_d(product.x, MPFR_RNDN), 1e-15 * std::fabs(mpfr_get_d(product.x, MPFR_RNDN)));
        }
}

// Identities a class knows are exactly 0, not nearly.
TEST(RootField, IdentitiesHoldExactly)
{
    for (std::int32_t degrees = -360; degrees <= 720; degrees += 15) {
        const Surd c = *Surd::CosineOfDegrees(degrees), s = *Surd::SineOfDegrees(degrees);
        EXPECT_EQ(c * c + s * s, Q(1)) << degrees;
        // The double angle: cos 2φ = cos² φ − sin² φ.
        EXPECT_EQ(*Surd::CosineOfDegrees(2 * degrees), c * c - s * s) << degrees;
        EXPECT_NEAR(c.ToDouble(), std::cos(degrees * 3.14159265358979323846 / 180), 1e-15) << degrees;
    }
    EXPECT_EQ(Surd::Root(2) * Surd::Root(3), Surd::Root(6));
    EXPECT_EQ(Surd::Root(12), Q(2) * Surd::Root(3));
    EXPECT_EQ(Surd::Root(50), Q(5) * Surd::Root(2));
    EXPECT_EQ(Q(1) / (Surd::Root(3) - Surd::Root(2)), Surd::Root(3) + Surd::Root(2));
    EXPECT_EQ(*(Q(8, 1)).SquareRoot(), Q(2) * Surd::Root(2));
    EXPECT_EQ(*(Q(3, 4)).SquareRoot(), Surd::Root(3) * Q(1, 2));
    EXPECT_FALSE((Q(1) + Surd::Root(2)).SquareRoot());
    EXPECT_TRUE((Surd::Root(2) - Surd::Root(2)).IsZero());
}

// The sign of a number a hair from 0, against MPFR at 1000 bits: Pell's
// fractions for √2 and √3, and cos 15° against its double.
TEST(RootField, SignsOfNumbersNearZero)
{
    const std::vector<Surd> cases{
        Q(665857, 470832) - Surd::Root(2),       // 1,6·10⁻¹²
        Surd::Root(2) - Q(665857, 470832),
        Q(18817, 10864) - Surd::Root(3),         // 2,4·10⁻⁹
        (Surd::Root(6) + Surd::Root(2)) * Q(1, 4) - Surd(Rational::OfDouble(0.9659258262890683)),
        Surd::Root(2) + Surd::Root(3) - Surd::Root(10) + Surd(Rational::OfDouble(std::sqrt(10.0) - std::sqrt(2.0) - std::sqrt(3.0))),
    };
    for (const Surd& x : cases) {
        mpfr_t v;
        mpfr_init2(v, 1000);
        ASSERT_TRUE(roottext::Value(x.Text(), v)) << x.Text();
        EXPECT_EQ(x.Sign(), mpfr_sgn(v)) << x.Text();
        mpfr_clear(v);
    }
}

TEST(RootField, WrittenAsAClassWritesIt)
{
    const struct {
        Surd x;
        const char* text;
    } cases[] = {
        {Q(3), "3"},
        {Q(-7, 4), "-7/4"},
        {Surd::Root(3) * Q(1, 2), "√3/2"},
        {Surd::Root(2) * Q(-1, 2), "-√2/2"},
        {Q(2) * Surd::Root(3), "2√3"},
        {Q(3, 4) * Surd::Root(2), "3√2/4"},
        {Q(1) + Surd::Root(2), "1 + √2"},
        {Surd::Root(2) - Q(1), "√2 - 1"},
        {Q(1) - Surd::Root(5), "-(√5 - 1)"},
        {*Surd::CosineOfDegrees(15), "(√6 + √2)/4"},
        {*Surd::SineOfDegrees(15), "(√6 - √2)/4"},
        {-*Surd::SineOfDegrees(15), "-(√6 - √2)/4"},
        {*Surd::CosineOfDegrees(150), "-√3/2"},
        {*Surd::CosineOfDegrees(90), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.x.Text(), c.text);
}

TEST(RootField, TooLargeIsSaidNotWrong)
{
    // A prime above 2³² under the root.
    EXPECT_THROW(Surd::Root(4294967311ULL), RootFieldTooLarge);
    Surd many;
    EXPECT_THROW(
        {
            for (std::uint64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61})
                many = many + Surd::Root(p);
        },
        RootFieldTooLarge);
}

// A decimal typed for a third or a root is taken as that number only where
// it lies within a unit of its last place; decimals of two places or of
// fractions that end (0,125) stay as typed.
TEST(RootField, DecimalsThatRoundAThirdOrARootAreTakenAsMeant)
{
    struct Case {
        double typed;
        const char* meant; // worked by hand; nullptr: taken as typed
    };
    const Case cases[] = {
        {0.3333, "1/3"},          {0.3334, "1/3"},           {0.333333333333333, "1/3"}, {0.6667, "2/3"},
        {-0.3333, "-1/3"},        {1.3333, "4/3"},           {0.1429, "1/7"},            {0.0833, "1/12"},
        {0.7071, "√2/2"},         {0.866, "√3/2"},           {-0.2588, "-(√6 - √2)/4"},  {0.9659, "(√6 + √2)/4"},
        {0.33, nullptr},          {0.3332, nullptr},         {0.125, nullptr},           {0.5, nullptr},
        {0.3, nullptr},           {0.7073, nullptr},         {0.70710678, "√2/2"},     {2, nullptr},               {1e-20, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AffineMap map{{c.typed, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
        const std::optional<RoundedInput> input = MeantByRoundedInput(map);
        if (!c.meant) {
            EXPECT_FALSE(input) << input->meant.A[0].Text();
            continue;
        }
        ASSERT_TRUE(input);
        const Big meant(input->meant.A[0].Text()), expected(c.meant);
        EXPECT_TRUE(Same(meant, expected)) << input->meant.A[0].Text();
        ASSERT_EQ(input->taken.size(), 1u);
        EXPECT_EQ(input->taken[0].first, c.typed);
        // The rest of the map as typed.
        EXPECT_EQ(input->meant.A[4].Text(), "1");
    }
}
