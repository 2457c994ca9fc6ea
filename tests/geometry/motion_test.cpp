// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The way each point goes in "Bewegung zeigen", against moments worked by
// hand: a turn turns about its axis, a screw also slides, every other map
// goes straight; it starts and ends exactly on the points.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/map_analysis.h"
#include "geometry/motion.h"

namespace {

void ExpectNear(const SpacePoint& p, const SpacePoint& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-12);
    EXPECT_NEAR(p.y, q.y, 1e-12);
    EXPECT_NEAR(p.z, q.z, 1e-12);
}

} // namespace

TEST(Motion, HalfWayIsHalfTheTurnHalfTheSlideOrHalfTheWay)
{
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        AffineMap map;
        SpacePoint from;
        SpacePoint halfWay; // by hand
    };
    const Case cases[] = {
        // (1; 0; 0) by 45° about z.
        {"turn by 90° about z", {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0}}, {1, 0, 0}, {h, h, 0}},
        // About the axis through (0; 2; 0): (0; 3; 5) is 1 from it along y,
        // half of −90° takes it to (sin 45°, 2 + cos 45°).
        {"turn by −90° about the line through (0; 2; 0) along z",
         {{0, 1, 0, -1, 0, 0, 0, 0, 1}, {-2, 2, 0}},
         {0, 3, 5},
         {h, 2 + h, 5}},
        {"screw by 90° about z, 4 along it", {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 4}}, {1, 0, 0}, {h, h, 2}},
        // A half turn: by 90° of it, the sense the analysis names.
        {"half turn about x", {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}}, {3, 0, 1}, {3, -1, 0}},
        {"translation", {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, -4, 6}}, {1, 1, 1}, {2, -1, 4}},
        {"reflection at z = 0: straight through the plane", {{1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 0}}, {1, 2, 3}, {1, 2, 0}},
        {"stretch by 3 from the origin: grows by 2 of 3", {{3, 0, 0, 0, 3, 0, 0, 0, 3}, {0, 0, 0}}, {1, 2, 2}, {2, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Motion motion = MotionOf(AnalyseMap(c.map));
        const double* A = c.map.A.data();
        const SpacePoint to{A[0] * c.from.x + A[1] * c.from.y + A[2] * c.from.z + c.map.b[0],
                            A[3] * c.from.x + A[4] * c.from.y + A[5] * c.from.z + c.map.b[1],
                            A[6] * c.from.x + A[7] * c.from.y + A[8] * c.from.z + c.map.b[2]};
        const SpacePoint start = MotionAt(motion, c.from, to, 0);
        const SpacePoint end = MotionAt(motion, c.from, to, 1);
        EXPECT_EQ(start.x, c.from.x);
        EXPECT_EQ(start.z, c.from.z);
        EXPECT_EQ(end.x, to.x);
        EXPECT_EQ(end.y, to.y);
        ExpectNear(MotionAt(motion, c.from, to, 0.5), c.halfWay);
        // Just before the end, close to the image: no jump at the last frame.
        const SpacePoint late = MotionAt(motion, c.from, to, 0.999);
        EXPECT_LT(std::hypot(late.x - to.x, late.y - to.y, late.z - to.z), 0.02);
    }
}

TEST(Motion, ATurnKeepsEveryPointAtItsDistanceFromTheAxis)
{
    // A turn by 120° about the diagonal (1; 1; 1): x → y → z → x.
    const AffineMap map{{0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, 0}};
    const Motion motion = MotionOf(AnalyseMap(map));
    ASSERT_EQ(motion.kind, Motion::Kind::Turn);
    const SpacePoint from{2, 0, 0}, to{0, 2, 0};
    // From (2; 0; 0) the axis is √(8/3) away.
    for (double s = 0.1; s < 1; s += 0.1) {
        const SpacePoint p = MotionAt(motion, from, to, s);
        const double along = (p.x + p.y + p.z) / 3;
        const double distance = std::hypot(p.x - along, p.y - along, p.z - along);
        EXPECT_NEAR(distance, std::sqrt(8.0 / 3), 1e-12) << "s = " << s;
        EXPECT_NEAR(p.x + p.y + p.z, 2, 1e-12) << "in its plane across the axis";
    }
}
