// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "drawing/background.h"
#include "drawing/figure_drawing.h"
#include "support/pixels.h"

namespace {

// Draws markers and edge lines onto a Surface and reads single pixels back, or compares the whole
// image with that of a fresh Surface where nothing may appear. AllAt stacks the points on one
// spot, so a test can move just those it needs. The tests also check the pen, because the drawing
// uses the surface's current width and the markers leave their last colour behind.
ScreenPointArray AllAt(std::int64_t column, std::int64_t row)
{
    ScreenPointArray positions;
    positions.fill({column, row});
    return positions;
}

} // namespace

TEST(DrawMarkers, EachPointInItsColourWithJOnTop)
{
    Surface surface;
    ScreenPointArray positions;
    for (int n = 1; n <= PointCount; ++n)
        positions[n - 1] = {40 * n, 100};
    positions[9] = positions[8]; // J over I
    DrawMarkers(surface, positions);
    const QImage& image = surface.Image();
    // Stops at 8 because point 9 lies under point 10; their shared spot is checked after the loop.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // Pen width 1: a ring through the box 40n−2 … 40n+1, white inside.
        EXPECT_EQ(PixelAt(image, 40 * n - 2, 100), ExpectedPointColour(n));
        EXPECT_EQ(PixelAt(image, 40 * n + 1, 99), ExpectedPointColour(n));
        EXPECT_EQ(PixelAt(image, 40 * n, 100), White);
        EXPECT_EQ(PixelAt(image, 40 * n + 3, 100), White);
    }
    // Both markers are centred on column 360, so 358 is the left edge of the ring, and the one
    // drawn last shows there.
    EXPECT_EQ(PixelAt(image, 358, 100), ExpectedPointColour(10));
    EXPECT_EQ(ColourOf(surface.CurrentPen().colour), ExpectedPointColour(10));
}

TEST(DrawMarkers, TakeThePenWidthThatIsLeft)
{
    Surface thin, wide;
    wide.SetPenWidth(3);
    DrawMarkers(thin, AllAt(100, 100));
    DrawMarkers(wide, AllAt(100, 100));
    // Column 97 is three left of the centre. A ring of pen width 1 starts at 98 and leaves it
    // white, while width 3 reaches it.
    EXPECT_EQ(PixelAt(thin.Image(), 97, 100), White);
    EXPECT_EQ(PixelAt(wide.Image(), 97, 100), ExpectedPointColour(10));
    EXPECT_EQ(wide.CurrentPen().width, 3);
}

TEST(DrawMarkers, FarAwayPointsDrawNothing)
{
    Surface surface;
    // Both coordinates exceed the 32-bit range, so this also covers positions that a narrower
    // integer could not hold.
    DrawMarkers(surface, AllAt(5000000000LL, -7000000000LL));
    Surface untouched;
    EXPECT_TRUE(surface.Image() == untouched.Image());
}

TEST(DrawEdgeLines, OnlyCheckedEdgesFromTheCachedPositions)
{
    Surface surface;
    surface.SetPenColour(Qt::blue);
    surface.SetPenWidth(2);
    ScreenPointArray positions = AllAt(300, 300);
    positions[0] = {100, 100};   // A
    positions[1] = {500, 100};   // B
    positions[9] = {100, 500};   // J
    std::array<bool, EdgeCount> checked{};
    // Edge numbers start at 1 and array indices at 0, hence the subtraction.
    checked[EdgeNumber(1, 2) - 1] = true; // A–B
    DrawEdgeLines(surface, positions, checked);
    const QImage& image = surface.Image();
    const Colour blue{0, 0, 255};
    EXPECT_EQ(PixelAt(image, 300, 100), blue);
    // Column 100, row 300 is the middle of the segment from A to J, so a line drawn there by
    // mistake would show.
    EXPECT_EQ(PixelAt(image, 100, 300), White) << "A–J is not checked";
    EXPECT_EQ(surface.CurrentPen().width, 2);
}

TEST(DrawEdgeLines, NoneCheckedDrawsNothing)
{
    Surface surface;
    ScreenPointArray positions;
    // The points are spread out, so an edge drawn by mistake would have a visible length.
    for (int n = 1; n <= PointCount; ++n)
        positions[n - 1] = {50 * n, 20 * n};
    // The empty braces make an array with every entry false.
    DrawEdgeLines(surface, positions, {});
    Surface untouched;
    EXPECT_TRUE(surface.Image() == untouched.Image());
}
