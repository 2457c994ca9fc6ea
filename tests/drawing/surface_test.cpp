// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "drawing/background.h"
#include "support/pixels.h"
#include "drawing/surface.h"

namespace {

// Checks a Surface by drawing on it and reading single pixels or the whole image back. The first
// tests cover the pen, boxes and lines, the later ones the background that DrawGrid, DrawAxes and
// ClearSurface draw. The tests build their own surfaces, so no state passes between them. Within a
// test the pen stays set from call to call, and the background functions change it too, so
// ExpectPen also checks what they leave behind. FreshBackground gives the reference picture for
// the clearing test.
void ExpectPen(const Pen& pen, const QColor& colour, int width, PenStyle style)
{
    EXPECT_EQ(ColourOf(pen.colour), ColourOf(colour));
    EXPECT_EQ(pen.width, width);
    EXPECT_EQ(pen.style, style);
}

// The grid comes first so that the axes cover its dots where they cross. Returned by value because
// the Surface ends with this function.
QImage FreshBackground()
{
    Surface surface;
    DrawGrid(surface);
    DrawAxes(surface);
    return surface.Image();
}

} // namespace

TEST(Surface, StartsWhiteWithABlackSolidPen)
{
    Surface surface;
    ExpectPen(surface.CurrentPen(), Qt::black, 1, PenStyle::Solid);
    const QImage& image = surface.Image();
    // Ends the test on a wrong size, since the probe at (599, 599) needs the full 600 × 600 image.
    ASSERT_EQ(image.size(), QSize(600, 600));
    for (const auto& [x, y] : {std::pair{0, 0}, {599, 599}, {300, 300}})
        EXPECT_EQ(PixelAt(image, x, y), White);
}

TEST(Surface, BoxesExcludeTheirRightAndBottomEdges)
{
    Surface surface;
    // Drawn with the pen a new surface starts with. Right and bottom 14 are excluded, so the
    // outline's last column and row are 13.
    surface.Rectangle(10, 10, 14, 14);
    // Applies to later drawing only: the rectangle must stay black.
    surface.SetPenColour(Qt::red);
    surface.Ellipse(30, 30, 40, 40);
    const QImage& image = surface.Image();
    const Colour black{0, 0, 0}, red{255, 0, 0};
    EXPECT_EQ(PixelAt(image, 10, 10), black);
    EXPECT_EQ(PixelAt(image, 13, 13), black);
    EXPECT_EQ(PixelAt(image, 11, 11), White) << "the inside is filled with the white brush";
    EXPECT_EQ(PixelAt(image, 14, 12), White);
    EXPECT_EQ(PixelAt(image, 12, 14), White);
    EXPECT_EQ(PixelAt(image, 30, 34), red);
    EXPECT_EQ(PixelAt(image, 39, 35), red);
    EXPECT_EQ(PixelAt(image, 40, 35), White);
    EXPECT_EQ(PixelAt(image, 34, 34), White);
}

TEST(Surface, SettingOnePenAttributeKeepsTheOthers)
{
    Surface surface;
    surface.SetPenWidth(3);
    surface.SetPenColour(Qt::red);
    ExpectPen(surface.CurrentPen(), Qt::red, 3, PenStyle::Solid);
    surface.SetPenStyle(PenStyle::Dot);
    ExpectPen(surface.CurrentPen(), Qt::red, 3, PenStyle::Dot);
}

TEST(Surface, LinesToFarPointsKeepTheirDirection)
{
    Surface surface;
    surface.SetPenColour(Qt::blue);
    const Colour blue{0, 0, 255};
    // Straight up, four billion pixels.
    surface.MoveTo(260, 360);
    // The distance is exactly 2^32, so an end cut to 32 bits would fall back on row 360, the
    // start, and the line would vanish.
    surface.LineTo(260, 360 - 4294967296LL);
    // Towards a point 10^18 pixels away, slope 1/2.
    surface.MoveTo(0, 100);
    surface.LineTo(2000000000000000000LL, 1000000000000000100LL);
    // Wholly outside: nothing.
    surface.MoveTo(-5000000000LL, -10);
    surface.LineTo(5000000000LL, -10);
    const QImage& image = surface.Image();
    EXPECT_EQ(PixelAt(image, 260, 0), blue);
    EXPECT_EQ(PixelAt(image, 260, 200), blue);
    // The sloped line has row = 100 + column / 2: column 400 gives 300, column 598 gives 399.
    EXPECT_EQ(PixelAt(image, 400, 300), blue);
    EXPECT_EQ(PixelAt(image, 598, 399), blue);
    // Would be blue if the line on row −10 were clamped to the top row instead of dropped.
    EXPECT_EQ(PixelAt(image, 300, 0), White);
    // One pixel below the start: the upward line must not run the other way.
    EXPECT_EQ(PixelAt(image, 260, 361), White);
}

TEST(Background, GridIsDottedSilverOnWhite)
{
    Surface surface;
    DrawGrid(surface);
    ExpectPen(surface.CurrentPen(), QColor(192, 192, 192), 1, PenStyle::Dot);
    const QImage& image = surface.Image();
    // Each value serves as both a column and a row, so one pass checks a vertical and a horizontal
    // grid line.
    for (const int a : {20, 300, 580}) {
        SCOPED_TRACE(a);
        int silverDown = 0, silverAcross = 0;
        for (int i = 0; i < 600; ++i) {
            const Colour down = PixelAt(image, a, i);
            const Colour across = PixelAt(image, i, a);
            EXPECT_TRUE(down == Silver || down == White);
            EXPECT_TRUE(across == Silver || across == White);
            silverDown += down == Silver;
            silverAcross += across == Silver;
        }
        // Dotted: well more than a few dots, well less than a solid line.
        EXPECT_GT(silverDown, 100);
        EXPECT_LT(silverDown, 450);
        EXPECT_GT(silverAcross, 100);
        EXPECT_LT(silverAcross, 450);
    }
    // Nothing between the lines, nothing on the border.
    std::set<std::pair<int, int>> probes = {{10, 10}, {0, 310}, {310, 0}, {599, 310}, {333, 599}};
    for (const auto& [x, y] : probes)
        EXPECT_EQ(PixelAt(image, x, y), White) << x << ", " << y;
}

TEST(Background, AxesAreMediumGreyThreeWideMeetingAtTheOrigin)
{
    Surface surface;
    DrawGrid(surface);
    DrawAxes(surface);
    ExpectPen(surface.CurrentPen(), QColor(160, 160, 164), 3, PenStyle::Solid);
    const QImage& image = surface.Image();
    // Off the axes a pixel is grid or background, never axis grey.
    struct Probe { const char* where; int x, y; bool onAxis; };
    // On the x axis column + row is 620: 200 + 420 and 41 + 579. The point (30, 590) is on the
    // same diagonal but past the end at (40, 580).
    const Probe probes[] = {
        {"origin", 260, 360, true},
        {"z axis", 260, 100, true},
        {"z axis left side", 259, 100, true},
        {"z axis right side", 261, 100, true},
        {"beside the z axis", 263, 100, false},
        {"z axis top", 260, 21, true},
        {"above the z axis", 260, 15, false},
        {"y axis", 500, 360, true},
        {"y axis, below", 500, 361, true},
        {"left of the y axis", 150, 360, false},
        {"x axis", 200, 420, true},
        {"x axis end", 41, 579, true},
        {"beyond the x axis end", 30, 590, false},
        {"grid crossing covered by the axis", 260, 340, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        if (p.onAxis)
            EXPECT_EQ(PixelAt(image, p.x, p.y), MedGray);
        else
            EXPECT_NE(PixelAt(image, p.x, p.y), MedGray);
    }
}

TEST(Background, AxesRunBetweenThePixelsOfTheirRanges)
{
    // z from (260, 20) down to (260, 480), y from (160, 360) to (580, 360),
    // x from (360, 260) to (40, 580), medium grey, width 3.
    Surface drawn, expected;
    DrawAxes(drawn);
    expected.SetPenColour(QColor(160, 160, 164));
    expected.SetPenWidth(3);
    const int ends[3][4] = {{260, 20, 260, 480}, {160, 360, 580, 360}, {360, 260, 40, 580}};
    for (const auto& e : ends) {
        expected.MoveTo(e[0], e[1]);
        expected.LineTo(e[2], e[3]);
    }
    EXPECT_TRUE(drawn.Image() == expected.Image());
}

TEST(Background, ClearingLeavesOnlyGridAndAxesWhateverThePen)
{
    const QImage expected = FreshBackground();
    for (const int width : {1, 2, 3, 7}) {
        SCOPED_TRACE(width);
        Surface surface;
        surface.SetPenColour(Qt::red);
        surface.SetPenWidth(width);
        surface.Ellipse(0, 0, 600, 600);
        surface.MoveTo(-50, 310);
        // Both ends lie outside the image, so the line also marks the first and last columns,
        // where a clear that stops short would leave red.
        surface.LineTo(650, 310);
        ClearSurface(surface);
        ExpectPen(surface.CurrentPen(), QColor(160, 160, 164), 3, PenStyle::Solid);
        EXPECT_TRUE(surface.Image() == expected);
        // This time the clear starts from the grey pen of width 3 that the first one left, not
        // from the red one.
        ClearSurface(surface);
        EXPECT_TRUE(surface.Image() == expected) << "clearing twice differs from once";
    }
}
