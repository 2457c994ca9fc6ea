// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "geometry/linear_maps.h"

namespace {

using Vec = std::array<double, 3>;

std::string Show(const Vec& v)
{
    std::ostringstream os;
    os << std::setprecision(17) << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return os.str();
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Maps one point (held as point A, the others at the origin).
Vec MapOne(const MatrixArray& m, const Vec& p)
{
    PointArray points{};
    points[0] = p[0];
    points[1] = p[1];
    points[2] = p[2];
    const PointArray result = Transformed(m, points);
    return {result[0], result[1], result[2]};
}

void ExpectBits(const Vec& actual, const Vec& expected)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(SameBits(actual[c], expected[c]))
            << "got " << Show(actual) << ", want " << Show(expected);
}

} // namespace

TEST(MapMatrix, EveryMapOfTheMenuOnOnePoint)
{
    struct Case { const char* name; MapKind kind; double k; Vec expected; };
    const Case cases[] = {
        {"reflect origin", MapKind::ReflectOrigin, 0, {-1, -2, -3}},
        {"reflect x axis", MapKind::ReflectXAxis, 0, {1, -2, -3}},
        {"reflect y axis", MapKind::ReflectYAxis, 0, {-1, 2, -3}},
        {"reflect z axis", MapKind::ReflectZAxis, 0, {-1, -2, 3}},
        {"reflect xy plane", MapKind::ReflectXyPlane, 0, {1, 2, -3}},
        {"reflect yz plane", MapKind::ReflectYzPlane, 0, {-1, 2, 3}},
        {"reflect xz plane", MapKind::ReflectXzPlane, 0, {1, -2, 3}},
        {"stretch origin", MapKind::StretchOrigin, 2, {2, 4, 6}},
        {"stretch x axis", MapKind::StretchXAxis, 2, {1, 4, 6}},
        {"stretch y axis", MapKind::StretchYAxis, 2, {2, 2, 6}},
        {"stretch z axis", MapKind::StretchZAxis, 2, {2, 4, 3}},
        {"stretch xy plane", MapKind::StretchXyPlane, 2, {1, 2, 6}},
        {"stretch yz plane", MapKind::StretchYzPlane, 2, {2, 2, 3}},
        {"stretch xz plane", MapKind::StretchXzPlane, 2, {1, 4, 3}},
        {"stretch origin by 0", MapKind::StretchOrigin, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBits(MapOne(MapMatrix(c.kind, c.k), {1, 2, 3}), c.expected);
    }
}

TEST(Angles, SineAndCosineCorrectlyRoundedOnEveryProcessor)
{
    // θ, cos θ and sin θ worked out with 110-digit decimal arithmetic (θ from
    // the extended product and quotient, rounded to double; cos and sin
    // rounded to 64 bits, then to double).
    struct Case { std::int32_t degrees; double theta, cosine, sine; };
    const Case cases[] = {
        {15, 0x1.0c152382d7366p-2, 0x1.ee8dd4748bf15p-1, 0x1.0907dc1930691p-2},
        {30, 0x1.0c152382d7366p-1, 0x1.bb67ae8584caap-1, 0x1.0000000000000p-1},
        {90, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, 0x1.0000000000000p+0},
        // The C library's double cosine is one unit off here.
        {-681, -0x1.7c57972e6e21ep+3, 0x1.8de613515a323p-1, 0x1.4236484487ac3p-1},
        {1000000007, 0x1.0a50eca461bc9p+24, 0x1.2b637cdcd1fb7p-2, -0x1.e9a0c6ebeeb70p-1},
        {-2147483647 - 1, -0x1.1df46a2529d39p+25, -0x1.3b37fb17934d3p-1, -0x1.937625429f861p-1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double theta = AngleToRadians(c.degrees);
        EXPECT_TRUE(SameBits(theta, c.theta)) << std::hexfloat << theta;
        const Rotation r = RotationFor(theta);
        EXPECT_TRUE(SameBits(r.cosine, c.cosine)) << std::hexfloat << r.cosine;
        EXPECT_TRUE(SameBits(r.sine, c.sine)) << std::hexfloat << r.sine;
    }
}

TEST(MapMatrix, RotationsTurnTheRightWay)
{
    const Rotation quarter = RotationFor(AngleToRadians(90));
    const double c = quarter.cosine;
    EXPECT_EQ(quarter.sine, 1.0);
    EXPECT_GT(c, 6.1e-17);
    EXPECT_LT(c, 6.2e-17);

    struct Case { const char* name; MapKind kind; Vec from; Vec to; };
    const Case cases[] = {
        {"z: x towards y", MapKind::RotateZAxis, {1, 0, 0}, {c, 1, 0}},
        {"y: x towards z", MapKind::RotateYAxis, {1, 0, 0}, {c, 0, 1}},
        {"y: z towards -x", MapKind::RotateYAxis, {0, 0, 1}, {-1, 0, c}},
        {"x: y towards z", MapKind::RotateXAxis, {0, 1, 0}, {0, c, 1}},
        // Both new coordinates come from the old ones.
        {"z: (1, 1, 0)", MapKind::RotateZAxis, {1, 1, 0}, {-0.9999999999999999, 1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ExpectBits(MapOne(MapMatrix(k.kind, 0, quarter), k.from), k.to);
    }
}

TEST(MapMatrix, SignsOfZerosFollowTheArithmetic)
{
    const MatrixArray origin = MapMatrix(MapKind::ReflectOrigin);
    ExpectBits(MapOne(origin, {0, 2, 3}), {0.0, -2, -3});
    ExpectBits(MapOne(origin, {0, -2, -3}), {-0.0, 2, 3});
}

TEST(MapMatrix, SumsAreFormedInExtendedPrecision)
{
    // 1 + 2^-60 needs 61 bits: in double it would be 1 and the result 0.
    const MatrixArray m = {1, 1, -1, 0, 0, 0, 0, 0, 0};
    const double tiny = std::ldexp(1.0, -60);
    EXPECT_EQ(MapOne(m, {1, tiny, 1})[0], tiny);
}

TEST(Angle, ThirtyDegreesIsTheDoubleNearestPiOverSix)
{
    const double theta = AngleToRadians(30);
    EXPECT_TRUE(SameBits(theta, 0.52359877559829892668));
    // Forming the product and quotient in double would give the next lower one.
    EXPECT_TRUE(SameBits(std::nextafter(theta, 0.0), 0.52359877559829881565));
}

TEST(Angle, ZeroKeepsAndFullTurnLeavesAResidue)
{
    const Rotation none = RotationFor(AngleToRadians(0));
    ExpectBits(MapOne(MapMatrix(MapKind::RotateXAxis, 0, none), {1.5, -2.25, 3.125}),
               {1.5, -2.25, 3.125});

    const Rotation full = RotationFor(AngleToRadians(360));
    EXPECT_NE(full.sine, 0.0);
    EXPECT_LT(std::fabs(full.sine), 1e-15);
    const Vec moved = MapOne(MapMatrix(MapKind::RotateXAxis, 0, full), {0, 1, 0});
    EXPECT_EQ(moved[1], 1.0);
    EXPECT_EQ(moved[2], full.sine);
}

TEST(StretchFactor, BeyondTheDoubleRangeOverflows)
{
    EXPECT_THROW(StretchFactor(Extended::FromDecimal(false, "1", 400)), EOverflow);
    EXPECT_THROW(StretchFactor(Extended::FromDecimal(true, "1", 400)), EOverflow);
    EXPECT_EQ(StretchFactor(Extended::FromDecimal(false, "175", -2)), 1.75);
    // Below the normal range the factor becomes subnormal, without an error.
    const double tiny = StretchFactor(Extended::FromDecimal(false, "1", -310));
    EXPECT_EQ(tiny, 1e-310);
    EXPECT_LT(tiny, DBL_MIN);
    EXPECT_EQ(StretchFactor(Extended::FromDecimal(false, "1", -4000)), 0.0);
}

TEST(Transformed, MapsEveryPoint)
{
    PointArray points{};
    for (int n = 1; n <= PointCount; ++n)
        points[PointIndex(n, 1)] = n;
    const MatrixArray matrix = MapMatrix(MapKind::ReflectXAxis);
    EXPECT_EQ(Transformed(matrix, Transformed(matrix, points)), points);
    EXPECT_EQ(Transformed(matrix, points)[PointIndex(10, 1)], -10.0);
}

TEST(Transformed, OverflowRaises)
{
    // Point A stays small, so its result is computed before J's overflows.
    PointArray points{};
    points[PointIndex(1, 0)] = 1.0;
    points[PointIndex(10, 2)] = 1e300;
    EXPECT_THROW(Transformed(MapMatrix(MapKind::StretchOrigin, 1e10), points), EOverflow);
}

TEST(Translated, IsExactForWholeNumbers)
{
    PointArray points = Translated(PointArray{}, 1, -2, 3);
    for (int n = 1; n <= PointCount; ++n) {
        EXPECT_EQ(points[PointIndex(n, 0)], 1.0);
        EXPECT_EQ(points[PointIndex(n, 1)], -2.0);
        EXPECT_EQ(points[PointIndex(n, 2)], 3.0);
    }
    points[0] = 9007199254740991.0 - 2147483647.0; // reaches 2^53 − 1
    EXPECT_EQ(Translated(points, 2147483647, 0, 0)[0], 9007199254740991.0);
    // The sum is formed in extended precision: 1 + 2^−53 + 2^−105 becomes
    // 1 + 2^−53 there, which rounds to even, 1.0, as a double. Added in
    // double it would round up to 1 + 2^−52.
    points[0] = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
    EXPECT_EQ(Translated(points, 1, 0, 0)[0], 1.0);
}

TEST(MapRecipe, WhatAMapReadsIsWhatItsMatrixUses)
{
    // A map that reads no factor must not put one into its matrix, where it
    // would stand as the 0 it was given; likewise the angle.
    for (int k = static_cast<int>(MapKind::ReflectOrigin); k <= static_cast<int>(MapKind::RotateZAxis); ++k) {
        const MapRecipe& recipe = RecipeOf(static_cast<MapKind>(k));
        EXPECT_EQ(static_cast<int>(recipe.kind), k);
        bool factor = false, angle = false;
        for (const Entry e : recipe.entries) {
            factor = factor || e == Entry::Factor;
            angle = angle || e == Entry::Cosine || e == Entry::Sine || e == Entry::MinusSine;
        }
        EXPECT_EQ(factor, recipe.input == MapInput::Factor) << k;
        EXPECT_EQ(angle, recipe.input == MapInput::Angle) << k;
    }
}
