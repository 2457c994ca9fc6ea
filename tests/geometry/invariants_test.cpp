// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What maps leave unchanged, against cases worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/invariants.h"

namespace {

using Kind = FixedPoints::Kind;

AffineMap Linear(const MatrixArray& A)
{
    return {A, {0, 0, 0}};
}

Rotation Degrees(std::int32_t degrees)
{
    return RotationFor(AngleToRadians(degrees));
}

struct Space {
    double value;
    int dimension;
    Vector3 vector;
};

} // namespace

TEST(Invariants, HandWorkedMaps)
{
    struct Case {
        const char* name;
        AffineMap map;
        Kind fixed;
        Vector3 point, direction;       // of the fixed set
        std::vector<Space> eigenspaces; // from the smallest eigenvalue
        std::optional<RotationPart> rotation;
    };
    const Case cases[] = {
        // The plane z = 0 stays; z flips: eigenvalue −1 along z, and every
        // line through the origin in the plane z = 0 is fixed.
        {"reflection in the xy plane", Linear(MapMatrix(MapKind::ReflectXyPlane)), Kind::Plane, {0, 0, 0}, {0, 0, 1},
         {{-1, 1, {0, 0, 1}}, {1, 2, {0, 0, 1}}}, std::nullopt},
        // Only the z axis stays; the turn is 15° about it.
        {"rotation about z by 15°", Linear(MapMatrix(MapKind::RotateZAxis, 0, Degrees(15))), Kind::Line, {0, 0, 0},
         {0, 0, 1}, {{1, 1, {0, 0, 1}}}, RotationPart{{0, 0, 1}, 15}},
        // Reflections in the xz and the yz plane: the half turn about z.
        {"two reflections", Linear(ThenMatrix(Linear(MapMatrix(MapKind::ReflectXzPlane)), MapMatrix(MapKind::ReflectYzPlane)).A),
         Kind::Line, {0, 0, 0}, {0, 0, 1}, {{-1, 2, {0, 0, 1}}, {1, 1, {0, 0, 1}}}, RotationPart{{0, 0, 1}, 180}},
        // The x axis stays; every line through the origin in the yz plane
        // is stretched by 2 and so kept.
        {"stretch from the x axis by 2", Linear(MapMatrix(MapKind::StretchXAxis, 2)), Kind::Line, {0, 0, 0}, {1, 0, 0},
         {{1, 1, {1, 0, 0}}, {2, 2, {1, 0, 0}}}, std::nullopt},
        // Nothing stays; every direction is kept.
        {"translation", {IdentityMap().A, {1, 2, -3}}, Kind::None, {0, 0, 0}, {0, 0, 0}, {{1, 3, {0, 0, 0}}},
         std::nullopt},
        // det 0: z is lost, the plane z = 0 stays.
        {"projection onto the xy plane", Linear({1, 0, 0, 0, 1, 0, 0, 0, 0}), Kind::Plane, {0, 0, 0}, {0, 0, 1},
         {{0, 1, {0, 0, 1}}, {1, 2, {0, 0, 1}}}, std::nullopt},
        // x′ = x + y: the points with y = 0 stay, and they are the only
        // eigenvectors.
        {"shear", Linear({1, 1, 0, 0, 1, 0, 0, 0, 1}), Kind::Plane, {0, 0, 0}, {0, 1, 0}, {{1, 2, {0, 1, 0}}},
         std::nullopt},
        // The half turn about z, lifted by 2: no point stays.
        {"screw", {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 2}}, Kind::None, {0, 0, 0}, {0, 0, 0},
         {{-1, 2, {0, 0, 1}}, {1, 1, {0, 0, 1}}}, RotationPart{{0, 0, 1}, 180}},
        // The reflection in the origin moved by (2, 4, −6): the centre
        // (1, 2, −3) is the one point that stays.
        {"point reflection about (1, 2, −3)", {MapMatrix(MapKind::ReflectOrigin), {2, 4, -6}}, Kind::Point, {1, 2, -3},
         {0, 0, 0}, {{-1, 3, {0, 0, 0}}}, std::nullopt},
        // The stretch from the origin by 1,75 has no direction it leaves
        // alone but keeps them all.
        {"stretch from the origin by 1.75", Linear(MapMatrix(MapKind::StretchOrigin, 1.75)), Kind::Point, {0, 0, 0},
         {0, 0, 0}, {{1.75, 3, {0, 0, 0}}}, std::nullopt},
        // A quarter turn about x: its matrix has cos 90° ≈ 6·10^−17.
        {"rotation about x by 90°", Linear(MapMatrix(MapKind::RotateXAxis, 0, Degrees(90))), Kind::Line, {0, 0, 0},
         {1, 0, 0}, {{1, 1, {1, 0, 0}}}, RotationPart{{1, 0, 0}, 90}},
        // The menu turns x towards z about y, against the right hand: its
        // −90° is a quarter turn about +y by the right-hand rule.
        {"rotation about y by −90°", Linear(MapMatrix(MapKind::RotateYAxis, 0, Degrees(-90))), Kind::Line, {0, 0, 0},
         {0, 1, 0}, {{1, 1, {0, 1, 0}}}, RotationPart{{0, 1, 0}, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FixedPoints fixed = FixedPointsOf(c.map);
        EXPECT_EQ(fixed.kind, c.fixed);
        if (c.fixed != Kind::None && c.fixed != Kind::Everything) {
            EXPECT_EQ(fixed.point, c.point);
        }
        if (c.fixed == Kind::Line || c.fixed == Kind::Plane) {
            EXPECT_EQ(fixed.direction, c.direction);
        }
        const std::vector<Eigenspace> spaces = RealEigenspaces(c.map.A);
        ASSERT_EQ(spaces.size(), c.eigenspaces.size());
        for (std::size_t i = 0; i < spaces.size(); ++i) {
            SCOPED_TRACE("eigenvalue " + std::to_string(c.eigenspaces[i].value));
            EXPECT_EQ(spaces[i].value, c.eigenspaces[i].value);
            EXPECT_EQ(spaces[i].dimension, c.eigenspaces[i].dimension);
            if (spaces[i].dimension < 3) {
                EXPECT_EQ(spaces[i].vector, c.eigenspaces[i].vector);
            }
        }
        const std::optional<RotationPart> rotation = RotationOf(c.map.A);
        ASSERT_EQ(rotation.has_value(), c.rotation.has_value());
        if (rotation) {
            EXPECT_EQ(rotation->axis, c.rotation->axis);
            EXPECT_EQ(rotation->degrees, c.rotation->degrees);
        }
    }
}

TEST(Invariants, RotationsOfEveryWholeAngleWithinTolerance)
{
    // About z by a whole angle a: axis (0, 0, ±1) and angle |a|, to within
    // 10^−9 of a degree, for every a from −179° to 179° but 0.
    for (int a = -179; a <= 179; ++a) {
        if (a == 0)
            continue;
        SCOPED_TRACE(a);
        const auto rotation = RotationOf(MapMatrix(MapKind::RotateZAxis, 0, Degrees(a)));
        ASSERT_TRUE(rotation.has_value());
        EXPECT_NEAR(rotation->degrees, std::abs(a), 1e-9);
        EXPECT_EQ(rotation->axis, (Vector3{0, 0, a > 0 ? 1.0 : -1.0}));
    }
}
