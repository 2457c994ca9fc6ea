// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines against the geometric rule, worked out here pixel by pixel for the
// whole picture, not by the drawing code:
// - wider than one pixel: the pixels whose centres lie within width/2 of the
//   segment (flat ends through its end points), the band's lower (right)
//   edge open; a dotted pen paints dots and gaps of `width` pixels along the
//   line, one dot to two gaps, gaps white;
// - one pixel wide: one pixel in each column (row, for a steep line) of the
//   segment, the one nearest the line; dotted, one dot to two gaps a step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/pixels.h"
#include "drawing/surface.h"

namespace {

struct LineCase {
    const char* name;
    std::int64_t ax, ay, bx, by;
};

// Angles measured from the x direction of the picture (rows grow down).
const LineCase Cases[] = {
    {"0°", 120, 300, 480, 300},
    {"180°", 480, 301, 120, 301},
    {"26.6°", 150, 380, 450, 230},
    {"26.6° backwards", 450, 230, 150, 380},
    {"36.9° (3-4-5)", 140, 420, 460, 180},
    {"45°", 100, 500, 500, 100},
    {"45° backwards", 500, 100, 100, 500},
    {"63.4°", 200, 500, 400, 100},
    {"90°", 300, 500, 300, 100},
    {"270°", 301, 100, 301, 500},
    {"135°", 100, 100, 500, 500},
    {"steep 1:7", 270, 580, 330, 160},
    {"shallow 7:1", 580, 270, 160, 330},
    {"axis x of the picture", 360, 260, 40, 580},
    {"short", 300, 300, 303, 301},
    {"length zero", 300, 300, 300, 300},
    {"running off on the right", 300, 300, 300 + 600000000000LL, 300 + 250000000001LL},
    {"running off on the left, steep", 300, 300, 300 - 99999999999LL, 300 + 700000000000LL},
    {"both ends far away", -1000000000000LL, -299999999993LL, 1000000000000LL, 900000000011LL},
    {"both ends far, level", -5000000000LL, 17, 5000000000LL, 17},
    {"across a corner", -400, 200, 200, -400},
    {"outside the picture", -100, -100, 700, -50},
};

void PrintTo(const LineCase& line, std::ostream* os)
{
    *os << line.name << " (" << line.ax << ", " << line.ay << ") to (" << line.bx << ", " << line.by << ")";
}

// The colours a test line is drawn in: first solid blue, then the line
// under test in red, so that a dotted pen's white gaps show.
const Colour Red{255, 0, 0};
const Colour Blue{0, 0, 255};

using Int = __int128;

// What the rule says of one pixel: on the line or not, dot or gap, or too
// close to an edge of the band or of a dot to decide (only for lines whose
// numbers are too large for exact whole-number squares).
enum class Verdict { Off, Dot, Gap, Band, Undecided };

struct Reference {
    LineCase line;
    int width;
    bool dotted;

    Verdict At(int x, int y) const
    {
        const Int dx = Int(line.bx) - line.ax, dy = Int(line.by) - line.ay;
        const Int px = Int(x) - line.ax, py = Int(y) - line.ay;
        const auto beyond = [](std::int64_t v) { return v > (1 << 24) || v < -(1 << 24); };
        const bool far = beyond(line.ax) || beyond(line.ay) || beyond(line.bx) || beyond(line.by);
        if (dx == 0 && dy == 0) {
            const long double h = width / 2.0L;
            const bool on = -h <= static_cast<long double>(px) && static_cast<long double>(px) < h &&
                            -h <= static_cast<long double>(py) && static_cast<long double>(py) < h;
            return on ? Verdict::Dot : Verdict::Off;
        }
        // Signed distance times |u|, with the normal pointing down (right).
        Int across = -dy * px + dx * py;
        if (!(dx > 0 || (dx == 0 && dy < 0)))
            across = -across;
        const Int along = dx * px + dy * py;           // from a, times |u|
        const Int lengthSquared = dx * dx + dy * dy;
        if (along < 0 || along > lengthSquared)
            return Verdict::Off;
        // −w/2 ≤ across/|u| < w/2, in whole numbers where the squares fit.
        constexpr Int Fits = Int(1) << 60;
        const Int w2D = Int(width) * width * lengthSquared;
        bool inBand;
        if (across < Fits && -across < Fits) {
            const Int four = 4 * across * across;
            inBand = across >= 0 ? four < w2D : four <= w2D;
        } else {
            const long double twice = 2.0L * static_cast<long double>(across);
            const long double band = width * std::sqrt(static_cast<long double>(lengthSquared));
            if (std::fabs(std::fabs(twice) - band) < 1e-6L * band / width)
                return Verdict::Undecided;
            inBand = -band <= twice && twice < band;
        }
        if (!inBand)
            return Verdict::Off;
        if (!dotted)
            return Verdict::Dot;
        // Dot or gap k = ⌊along/(w·|u|)⌋: k²·w²·D ≤ along² < (k+1)²·w²·D.
        const long double estimate =
            static_cast<long double>(along) / std::sqrt(static_cast<long double>(w2D));
        std::int64_t k = static_cast<std::int64_t>(std::floor(estimate));
        if (along < Fits) {
            const Int a2 = along * along;
            while (k > 0 && Int(k) * k * w2D > a2)
                --k;
            while (Int(k + 1) * (k + 1) * w2D <= a2)
                ++k;
        } else {
            return Verdict::Band; // counted from a point too far away to tell
        }
        // Beyond 2^24 pixels the drawing counts the pattern in extended
        // precision: a piece's edge within 10^-12 of a centre may go either way.
        if (far && std::fabs(estimate - std::round(estimate)) < 1e-12L &&
            static_cast<std::int64_t>(std::floor(estimate)) != k)
            return Verdict::Band;
        return k % 3 == 0 ? Verdict::Dot : Verdict::Gap;
    }
};

QImage Draw(const LineCase& line, int width, bool dotted)
{
    Surface surface;
    surface.SetPenWidth(width);
    surface.SetPenColour(Qt::blue);
    surface.MoveTo(line.ax, line.ay);
    surface.LineTo(line.bx, line.by);
    surface.SetPenColour(Qt::red);
    surface.SetPenStyle(dotted ? PenStyle::Dot : PenStyle::Solid);
    surface.MoveTo(line.ax, line.ay);
    surface.LineTo(line.bx, line.by);
    return surface.Image();
}

class WideLines : public testing::TestWithParam<std::tuple<LineCase, int, bool>> {};

TEST_P(WideLines, CoverThePixelsWithinHalfTheWidth)
{
    const auto& [line, width, dotted] = GetParam();
    const QImage image = Draw(line, width, dotted);
    const Reference rule{line, width, dotted};
    int mismatches = 0, undecided = 0, on = 0;
    for (int y = 0; y < SurfaceSize; ++y)
        for (int x = 0; x < SurfaceSize; ++x) {
            const Verdict verdict = rule.At(x, y);
            const Colour seen = PixelAt(image, x, y);
            if (verdict == Verdict::Undecided || verdict == Verdict::Band) {
                undecided += verdict == Verdict::Undecided;
                EXPECT_TRUE(seen == Red || seen == White) << x << ", " << y;
                continue;
            }
            on += verdict != Verdict::Off;
            const Colour expected = verdict == Verdict::Off ? White : verdict == Verdict::Dot ? Red : White;
            if (seen != expected && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << testing::PrintToString(seen)
                              << " where the rule gives " << testing::PrintToString(expected);
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_LE(undecided, 2) << "too many pixels too close to an edge to judge";
    if (line.ax >= 0 && line.ax < SurfaceSize && line.ay >= 0 && line.ay < SurfaceSize) {
        EXPECT_GT(on, 0);
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<LineCase, int, bool>>& info)
{
    const auto& [line, width, dotted] = info.param;
    std::string name = std::to_string(info.index) + "_width" + std::to_string(width) + (dotted ? "_dotted" : "_solid");
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, WideLines,
                         testing::Combine(testing::ValuesIn(Cases), testing::Values(2, 3, 5), testing::Bool()),
                         CaseName);

// One-pixel lines: per step along the major axis, the one pixel whose
// centre is nearest the line (either of two at a tie).
TEST(OnePixelLines, OnePixelAStepNearestTheLine)
{
    for (const LineCase& line : Cases) {
        if (std::llabs(line.ax) > 100000 || std::llabs(line.bx) > 100000 || std::llabs(line.ay) > 100000 ||
            std::llabs(line.by) > 100000)
            continue; // far lines: see Surface.LinesToFarPointsKeepTheirDirection
        for (const bool dotted : {false, true}) {
            SCOPED_TRACE(std::string(line.name) + (dotted ? " dotted" : " solid"));
            const QImage image = Draw(line, 1, dotted);
            const std::int64_t dx = line.bx - line.ax, dy = line.by - line.ay;
            const bool steep = std::llabs(dy) > std::llabs(dx);
            const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
            int wrong = 0;
            for (std::int64_t k = 0; k <= steps; ++k) {
                // The major coordinate at step k and the ideal minor one.
                const std::int64_t major = (steep ? line.ay : line.ax) + (steps == 0 ? 0 : k * ((steep ? dy : dx) > 0 ? 1 : -1));
                const long double minor = steps == 0 ? (steep ? line.ax : line.ay)
                                                     : (steep ? line.ax + dx * (long double)k / steps
                                                              : line.ay + dy * (long double)k / steps);
                for (std::int64_t j = static_cast<std::int64_t>(std::floor(minor)) - 2; j <= minor + 2; ++j) {
                    const int x = static_cast<int>(steep ? j : major), y = static_cast<int>(steep ? major : j);
                    if (x < 0 || y < 0 || x >= SurfaceSize || y >= SurfaceSize)
                        continue;
                    const long double off = std::fabs(j - minor);
                    const Colour seen = PixelAt(image, x, y);
                    if (off > 0.5L) {
                        wrong += seen != White; // beside the line: untouched
                    } else if (off < 0.5L) {
                        const Colour expected = !dotted || k % 3 == 0 ? Red : White;
                        wrong += seen != expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
