// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "geometry/affine_map.h"

namespace {

AffineMap Compose(std::initializer_list<MatrixArray> matrices)
{
    AffineMap map = IdentityMap();
    for (const MatrixArray& M : matrices)
        map = ThenMatrix(map, M);
    return map;
}

} // namespace

TEST(AffineMap, ComposedByHand)
{
    struct Case {
        const char* name;
        AffineMap map;
        AffineMap expected;
    };
    const Case cases[] = {
        // Reflections in the xz and the yz plane: the half turn about z.
        {"two reflections", Compose({MapMatrix(MapKind::ReflectXzPlane), MapMatrix(MapKind::ReflectYzPlane)}),
         {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0}}},
        // Translation by (1, 2, −3), then the reflection in the origin: the
        // vector is reflected with everything else.
        {"translation then reflection",
         ThenMatrix(ThenTranslation(IdentityMap(), {1, 2, -3}), MapMatrix(MapKind::ReflectOrigin)),
         {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, -2, 3}}},
        // The reflection first: the vector is added as it stands.
        {"reflection then translation",
         ThenTranslation(Compose({MapMatrix(MapKind::ReflectOrigin)}), {1, 2, -3}),
         {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {1, 2, -3}}},
        {"two stretches", Compose({MapMatrix(MapKind::StretchOrigin, 1.75), MapMatrix(MapKind::StretchXAxis, 2)}),
         {{1.75, 0, 0, 0, 3.5, 0, 0, 0, 3.5}, {0, 0, 0}}},
        // Quarter turns (cos 0, sin 1) about x, then about z: order matters,
        // the product is Rz · Rx.
        {"quarter turn about x then z",
         Compose({MapMatrix(MapKind::RotateXAxis, 0, {0.0, 1.0}), MapMatrix(MapKind::RotateZAxis, 0, {0.0, 1.0})}),
         // Rz · Rx = [[0,−1,0],[1,0,0],[0,0,1]] · [[1,0,0],[0,0,−1],[0,1,0]]
         {{0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(c.map.A[i], c.expected.A[i]) << "A entry " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.map.b[i], c.expected.b[i]) << "b entry " << i;
    }
}

TEST(AffineMap, TranslationSumsInExtendedPrecision)
{
    // 1 + 2^−53 + 2^−105 becomes 1 + 2^−53 in extended precision, which
    // rounds to even, 1.0; in double it would round up to 1 + 2^−52.
    AffineMap map = IdentityMap();
    map.b[0] = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
    EXPECT_EQ(ThenTranslation(map, {1, 0, 0}).b[0], 1.0);
}

TEST(AffineMap, OverflowRaises)
{
    const MatrixArray huge = MapMatrix(MapKind::StretchOrigin, 1e300);
    EXPECT_THROW(ThenMatrix(ThenMatrix(IdentityMap(), huge), huge), EOverflow);
}

TEST(AffineMap, TakesTheStartPointsWhereTheStepsTookThem)
{
    // Random sequences of the menu's maps and translations: the composed
    // map applied to the start points agrees with the points mapped step
    // by step, to within the rounding of the steps.
    std::mt19937_64 random(20261216);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    for (int sequence = 0; sequence < 200; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        PointArray start;
        for (double& v : start)
            v = pick(21) - 10;
        PointArray points = start;
        AffineMap map = IdentityMap();
        const int length = 1 + pick(12);
        for (int step = 0; step < length; ++step) {
            if (pick(4) == 0) {
                const std::array v{pick(9) - 4, pick(9) - 4, pick(9) - 4};
                points = Translated(points, v[0], v[1], v[2]);
                map = ThenTranslation(map, v);
                continue;
            }
            const auto kind = static_cast<MapKind>(pick(17));
            const double factor = std::array{0.5, 1.75, -2.0, 3.0}[pick(4)];
            const MatrixArray M = MapMatrix(kind, factor, RotationFor(AngleToRadians(pick(361) - 180)));
            points = Transformed(M, points);
            map = ThenMatrix(map, M);
        }
        for (int n = 1; n <= PointCount; ++n)
            for (int r = 0; r < 3; ++r) {
                long double image = map.b[r];
                for (int c = 0; c < 3; ++c)
                    image += static_cast<long double>(map.A[3 * r + c]) * start[PointIndex(n, c)];
                const double scale = 1 + std::fabs(points[PointIndex(n, r)]);
                EXPECT_NEAR(static_cast<double>(image), points[PointIndex(n, r)], 1e-12 * scale * length)
                    << "point " << n << ", coordinate " << r;
            }
    }
}

TEST(AffineTransformed, ShearProjectionAndVectorByHand)
{
    // A = (5, −2, 1) and J = (2, 2, 4), the window's start values.
    PointArray points{};
    points[PointIndex(1, 0)] = 5, points[PointIndex(1, 1)] = -2, points[PointIndex(1, 2)] = 1;
    points[PointIndex(10, 0)] = 2, points[PointIndex(10, 1)] = 2, points[PointIndex(10, 2)] = 4;
    struct Case { const char* name; AffineMap map; std::array<double, 3> a, j; };
    const Case cases[] = {
        // x ↦ x + 2y: the shear along x.
        {"shear", {{1, 2, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}}, {1, -2, 1}, {6, 2, 4}},
        {"projection onto the xy plane", {{1, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0}}, {5, -2, 0}, {2, 2, 0}},
        {"half turn about z, then up by 0.5", {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0.5}}, {-5, 2, 1.5}, {-2, -2, 4.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointArray image = AffineTransformed(c.map, points);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(image[PointIndex(1, r)], c.a[r]);
            EXPECT_EQ(image[PointIndex(10, r)], c.j[r]);
        }
        EXPECT_EQ(image[PointIndex(5, 2)], c.map.b[2]) << "E at the origin goes to b";
    }
    // The vector is summed with the products in extended precision:
    // 1 + 2^−53 + 2^−105 gives 1 + 2^−53 there, and 1.0 as a double.
    PointArray one{};
    one[0] = 1;
    AffineMap tiny = IdentityMap();
    tiny.b[0] = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
    EXPECT_EQ(AffineTransformed(tiny, one)[0], 1.0);
}

TEST(AffineMap, ThenAffineComposesAsThePointsGo)
{
    // Shear, then the half turn lifted by 0.5: A = R · S, b = R · 0 + (0, 0, 0.5).
    const AffineMap shear{{1, 2, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0}};
    const AffineMap turn{{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0.5}};
    const AffineMap both = ThenAffine(ThenAffine(IdentityMap(), shear), turn);
    EXPECT_EQ(both, (AffineMap{{-1, -2, 0, 0, -1, 0, 0, 0, 1}, {-1, 0, 0.5}}));
}
