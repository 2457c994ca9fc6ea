// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/turned_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/colours.h"
#include "drawing/motion_frames.h"

namespace {

// Beyond this many pixels a point is kept at this distance, in its
// direction from the origin, so that a far image stays a line to the edge.
constexpr double Far = 1e15;

std::int64_t Whole(double v)
{
    return static_cast<std::int64_t>(std::llround(std::clamp(v, -Far, Far)));
}

struct Line {
    SpacePoint from, to;
};

// How much lighter a line at this depth is drawn: none at the nearest,
// the most at the furthest of the view.
QRgb Lighter(QRgb colour, double depth, double nearest, double furthest)
{
    if (!(furthest < nearest))
        return colour;
    // In eight shades, so that lines of one shade go to the painter together.
    const double t = std::round(std::clamp((nearest - depth) / (nearest - furthest), 0.0, 1.0) * 7) / 7 * 0.6;
    const auto mix = [t](int c) { return static_cast<int>(std::lround(c + (255 - c) * t)); };
    return qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
}

} // namespace

std::vector<QLineF> TurnedGrid(const ViewTurn& view)
{
    // Where the oblique picture has its grid, every half unit.
    std::vector<QLineF> lines;
    const auto line = [&](const SpacePoint& a, const SpacePoint& b) {
        const TurnedPoint p = Turned(view, a), q = Turned(view, b);
        lines.emplace_back(p.column + 0.5, p.row + 0.5, q.column + 0.5, q.row + 0.5);
    };
    for (int i = -10; i <= 22; ++i)
        line({i / 2.0, -3, 0}, {i / 2.0, 8.5, 0});
    for (int j = -6; j <= 17; ++j)
        line({-5, j / 2.0, 0}, {11, j / 2.0, 0});
    return lines;
}

ScreenPointArray TurnedPixels(const PointArray& points, const ViewTurn& view)
{
    ScreenPointArray pixels{};
    for (int n = 0; n < PointCount; ++n) {
        const TurnedPoint p = Turned(view, {points[3 * n], points[3 * n + 1], points[3 * n + 2]});
        pixels[n] = {Whole(p.column), Whole(p.row)};
    }
    return pixels;
}

std::vector<DrawOp> TurnedOperations(const Surface& picture, const std::vector<StepInSpace>& steps, const ViewTurn& view)
{
    struct Placed {
        DrawOp op;
        double depth;
    };
    std::vector<Placed> placed;
    const auto line = [&](const SpacePoint& a, const SpacePoint& b, const Pen& pen) {
        const TurnedPoint p = Turned(view, a), q = Turned(view, b);
        placed.push_back({{Whole(p.column), Whole(p.row), Whole(q.column), Whole(q.row), pen, DrawOp::Kind::Line},
                          (p.depth + q.depth) / 2});
    };
    // The axes as the picture draws them (the grid is drawn apart, finer).
    const Pen axis{ClMedGray.rgb(), 3, PenStyle::Solid};
    line({0, 0, 8.5}, {0, 0, -3}, axis);
    line({0, -2.5, 0}, {0, 8, 0}, axis);
    line({-5, 0, 0}, {11, 0, 0}, axis);
    // Every step's own drawing, its ends moved with its points; within a
    // step, its markers first as the command drew them, then its lines from
    // the furthest to the nearest, so that a nearer line crosses over.
    for (const StepInSpace& step : steps) {
        const std::size_t first = placed.size();
        const ScreenPointArray now = TurnedPixels(step.points, view);
        for (const AttachedOp& a : AttachedOperations(picture, step.from, step.to, step.at, now, true, step.edges)) {
            const auto depth = [&](int n) {
                return Turned(view, {step.points[3 * n], step.points[3 * n + 1], step.points[3 * n + 2]}).depth;
            };
            Placed p{a.op, (depth(a.first) + depth(a.second)) / 2};
            if (step.colour && p.op.kind == DrawOp::Kind::Line)
                p.op.pen.colour = *step.colour;
            placed.push_back(p);
        }
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first), placed.end(), [](const Placed& a, const Placed& b) {
            const bool lineA = a.op.kind == DrawOp::Kind::Line, lineB = b.op.kind == DrawOp::Kind::Line;
            if (lineA != lineB)
                return !lineA;
            return lineA && a.depth < b.depth;
        });
    }
    double nearest = -std::numeric_limits<double>::infinity(), furthest = std::numeric_limits<double>::infinity();
    for (const Placed& p : placed)
        if (std::isfinite(p.depth)) {
            nearest = std::max(nearest, p.depth);
            furthest = std::min(furthest, p.depth);
        }
    std::vector<DrawOp> operations;
    operations.reserve(placed.size());
    for (Placed& p : placed) {
        if (p.op.kind == DrawOp::Kind::Line)
            p.op.pen.colour = Lighter(p.op.pen.colour, p.depth, nearest, furthest);
        operations.push_back(p.op);
    }
    return operations;
}
