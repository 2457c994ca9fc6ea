// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/errors.h"
#include "geometry/linear_maps.h"
#include "support/print.h"
#include "geometry/projection.h"

TEST(Project, KnownPixels)
{
    struct Case { const char* name; double x, y, z; ScreenPoint expected; };
    const Case cases[] = {
        {"origin", 0, 0, 0, {260, 360}},
        {"unit x", 1, 0, 0, {240, 380}},
        {"unit y", 0, 1, 0, {300, 360}},
        {"unit z", 0, 0, 1, {260, 320}},
        {"unit diagonal", 1, 1, 1, {280, 340}},
        // Ties go to the even integer.
        {"x 0.125: -2.5 to -2", 0.125, 0, 0, {258, 362}},
        {"x 0.375: -7.5 to -8", 0.375, 0, 0, {252, 368}},
        {"y 0.0625: 2.5 to 2", 0, 0.0625, 0, {262, 360}},
        // −20·x lies just below −0.5 in extended; rounded to double first it
        // would be exactly −0.5 and land on the origin.
        {"x nearest 0.025", 0.025, 0, 0, {259, 361}},
        // The whole row sum 2^32 is kept, so the point lies far above the
        // drawing instead of wrapping onto the origin.
        {"z 2^32/40", 0, 0, 4294967296.0 / 40, {260, 360 - 4294967296LL}},
        {"far below", 0, 0, -1e17, {260, 360 + 4000000000000000000LL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Project(c.x, c.y, c.z), c.expected);
    }
}

TEST(Project, StretchedPointUsesExtendedSums)
{
    // The stretch of (1, 0, 0) about the origin by 0.025 leaves exactly this
    // double; make sure the test case really is that value.
    const double x = StretchFactor(Extended::FromDecimal(false, "25", -3));
    EXPECT_EQ(x, 0.025);
    // 0.025 is 0.CCCC…₁₆ × 2^−5 without end; the double rounds up to …D000.
    EXPECT_EQ(Extended::FromDouble(x).Bits().significand, 0xCCCCCCCCCCCCD000u);
    EXPECT_EQ(Project(x, 0, 0), (ScreenPoint{259, 361}));
}

TEST(Project, EdgesOfTheSixtyFourBitRange)
{
    // 40·2^57 = 5·2^60 lies inside the signed 64-bit range, 40·2^58 beyond it.
    EXPECT_EQ(Project(0, std::ldexp(1.0, 57), 0).column, 260 + 5 * (INT64_C(1) << 60));
    EXPECT_EQ(Project(0, 0, -std::ldexp(1.0, 57)).row, 360 + 5 * (INT64_C(1) << 60));
    EXPECT_THROW(Project(0, std::ldexp(1.0, 58), 0), EInvalidOp);
    EXPECT_THROW(Project(0, 0, -std::ldexp(1.0, 58)), EInvalidOp);
    EXPECT_THROW(Project(std::ldexp(1.0, 59), 0, 0), EInvalidOp);
    EXPECT_THROW(Project(0, 3e17, 0), EInvalidOp);
}

TEST(ProjectAll, EveryPointOrAnError)
{
    PointArray points{};
    points[PointIndex(1, 1)] = 1.0;
    const ScreenPointArray positions = ProjectAll(points);
    EXPECT_EQ(positions[0], (ScreenPoint{300, 360}));
    EXPECT_EQ(positions[9], (ScreenPoint{260, 360}));
    points[PointIndex(5, 1)] = 3e17;
    EXPECT_THROW(ProjectAll(points), EInvalidOp);
}
