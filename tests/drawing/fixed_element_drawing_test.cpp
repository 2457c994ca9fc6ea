// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Fixelemente zeigen" draws what the map leaves fixed. Each element is
// checked against the map itself, not against the analysis that found it:
// a shown fixed point, axis or plane of fixed points stays put under the
// map, a screw axis goes onto itself, an arrow's direction is only
// stretched, and the turning arrow goes the way the map turns the points.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/fixed_element_drawing.h"
#include "geometry/map_analysis.h"

namespace {

using Kind = FixedElement::Kind;

SpacePoint Apply(const AffineMap& f, const SpacePoint& p)
{
    const double v[3] = {p.x, p.y, p.z};
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = f.A[3 * i] * v[0] + f.A[3 * i + 1] * v[1] + f.A[3 * i + 2] * v[2] + f.b[i];
    return {r[0], r[1], r[2]};
}
SpacePoint Linear(const AffineMap& f, const SpacePoint& p)
{
    AffineMap linear = f;
    linear.b = {0, 0, 0};
    return Apply(linear, p);
}
SpacePoint Along(const SpacePoint& p, double t, const SpacePoint& d) { return {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z}; }
double Distance(const SpacePoint& a, const SpacePoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
double Dot(const SpacePoint& a, const SpacePoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpacePoint Minus(const SpacePoint& a, const SpacePoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

constexpr double c60 = 0.5;
const double s60 = std::sqrt(3.0) / 2;

struct Case {
    const char* name;
    AffineMap map;
    std::vector<Kind> shown;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"turn about z by 90°", {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0}}, {Kind::RotationAxis, Kind::EigenDirection}},
        {"turn by −60° about the line through (0; 2; 0) along z",
         {{c60, s60, 0, -s60, c60, 0, 0, 0, 1}, {-2 * s60, 2 - 2 * c60, 0}},
         {Kind::RotationAxis, Kind::EigenDirection}},
        {"half turn about the line through (1; 0; 0) along y", {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {2, 0, 0}},
         {Kind::RotationAxis, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"screw about z by 90°, 3 along", {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 3}}, {Kind::ScrewAxis, Kind::EigenDirection}},
        {"reflection at x = 1", {{-1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, 0, 0}},
         {Kind::MirrorPlane, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"glide reflection at z = 0 by (1; 0; 0)", {{1, 0, 0, 0, 1, 0, 0, 0, -1}, {1, 0, 0}},
         {Kind::MirrorPlane, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"point reflection at (1; 2; 3)", {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {2, 4, 6}}, {Kind::FixedPoint}},
        {"stretch by 2 at the plane z = 1", {{1, 0, 0, 0, 1, 0, 0, 0, 2}, {0, 0, -1}},
         {Kind::FixedPointPlane, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"rotoreflection: turn about z by 90°, then at z = 0",
         {{0, -1, 0, 1, 0, 0, 0, 0, -1}, {0, 0, 0}},
         {Kind::FixedPoint, Kind::RotationAxis, Kind::MirrorPlane, Kind::EigenDirection}},
        {"stretch by 3 at the y-axis", {{3, 0, 0, 0, 1, 0, 0, 0, 3}, {0, 0, 0}},
         {Kind::FixedPointLine, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"projection onto x + y + z = 3 along z", {{1, 0, 0, 0, 1, 0, -1, -1, 0}, {0, 0, 3}},
         {Kind::FixedPointPlane, Kind::EigenDirection, Kind::EigenDirection, Kind::EigenDirection}},
        {"central stretch by 2 at (1; 1; 1): every direction is one", {{2, 0, 0, 0, 2, 0, 0, 0, 2}, {-1, -1, -1}},
         {Kind::FixedPoint}},
        {"translation", {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}}, {}},
        {"identity: nothing to single out", {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}}, {}},
    };
    return cases;
}

} // namespace

TEST(FixedElements, WhatIsShownIsWhatTheMapLeavesFixed)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const MapAnalysis analysis = AnalyseMap(c.map);
        const std::vector<FixedElement> shown = FixedElementsOf(analysis);
        // A rotoreflection's axis and plane, and a glide reflection's
        // plane, go onto themselves; their points move.
        const bool onto = analysis.type.type == MapType::Rotoreflection || analysis.type.type == MapType::GlideReflection;
        std::vector<Kind> kinds;
        for (const FixedElement& e : shown)
            kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.shown);
        for (const FixedElement& e : shown) {
            switch (e.kind) {
            case Kind::FixedPoint: {
                const SpacePoint p = ValueOf(e.point);
                EXPECT_LT(Distance(Apply(c.map, p), p), 1e-12);
                break;
            }
            case Kind::FixedPointLine:
            case Kind::RotationAxis:
                for (double t : {-4.0, 0.0, 2.5}) {
                    const SpacePoint p = Along(ValueOf(e.line.point), t, ValueOf(e.line.direction));
                    if (!onto) {
                        EXPECT_LT(Distance(Apply(c.map, p), p), 1e-12) << "t = " << t;
                    }
                }
                if (!onto)
                    break;
                [[fallthrough]];
            case Kind::ScrewAxis:
                for (double t : {-4.0, 0.0, 2.5}) {
                    const SpacePoint d = ValueOf(e.line.direction);
                    const SpacePoint p = Along(ValueOf(e.line.point), t, d);
                    const SpacePoint moved = Minus(Apply(c.map, p), p);
                    if (!onto) {
                        EXPECT_GT(std::hypot(moved.x, moved.y, moved.z), 0.5) << "it slides";
                    }
                    // Onto the axis again: what it moved is along it.
                    EXPECT_NEAR(std::fabs(Dot(moved, d)), std::hypot(moved.x, moved.y, moved.z) * std::hypot(d.x, d.y, d.z), 1e-12);
                }
                break;
            case Kind::FixedPointPlane:
            case Kind::MirrorPlane: {
                // The corners of the patch that the picture fills, and its
                // middle: a reflection's stay; a glide reflection's slide
                // within the plane.
                const std::vector<SpacePoint> patch = PlanePatch(e.plane);
                ASSERT_GE(patch.size(), 3u);
                const SpacePoint n = ValueOf(e.plane.normal);
                for (const SpacePoint& p : patch) {
                    EXPECT_NEAR(Dot(n, p), e.plane.d.value, 1e-9) << "the patch lies in the plane";
                    const SpacePoint image = Apply(c.map, p);
                    if (onto) {
                        EXPECT_NEAR(Dot(n, image), e.plane.d.value, 1e-9);
                    } else {
                        EXPECT_LT(Distance(image, p), 1e-9);
                    }
                }
                break;
            }
            case Kind::EigenDirection: {
                const SpacePoint u = ValueOf(e.direction);
                const SpacePoint image = Linear(c.map, u);
                const double l = e.eigenvalue.value;
                EXPECT_LT(Distance(image, {l * u.x, l * u.y, l * u.z}), 1e-12);
                break;
            }
            }
        }
    }
}

// The arrow about the axis goes the way the map takes the points: its
// first step and the map's move of its start point point the same way
// round the axis.
TEST(FixedElements, TheTurningArrowGoesTheWayTheMapTurns)
{
    for (const Case& c : Cases()) {
        for (const FixedElement& e : FixedElementsOf(AnalyseMap(c.map))) {
            if (e.kind != Kind::RotationAxis && e.kind != Kind::ScrewAxis)
                continue;
            if (std::fabs(std::fabs(e.angle.value) - 180) < 1e-9)
                continue; // a half turn goes both ways
            SCOPED_TRACE(c.name);
            const SpacePoint d = ValueOf(e.line.direction);
            const SpacePoint centre = Along(ValueOf(e.line.point), 1, d);
            const std::vector<SpacePoint> arc = TurningArc(centre, d, 1, e.angle.value);
            ASSERT_GE(arc.size(), 2u);
            EXPECT_NEAR(Distance(arc.front(), centre), 1, 1e-12);
            // Taken by the map, less what it slides along the axis.
            SpacePoint moved = Minus(Apply(c.map, arc.front()), arc.front());
            const double slide = Dot(moved, d) / Dot(d, d);
            moved = Minus(moved, {slide * d.x, slide * d.y, slide * d.z});
            EXPECT_GT(Dot(moved, Minus(arc[1], arc[0])), 0);
            // And the other sense turns the other way.
            const std::vector<SpacePoint> back = TurningArc(centre, d, 1, -e.angle.value);
            EXPECT_LT(Dot(moved, Minus(back[1], back[0])), 0);
        }
    }
}

// In the picture the axis lies on the projected axis: its pixels are drawn
// in its colour, and beside it the picture stays white.
TEST(FixedElements, TheAxisLineLiesOnTheProjectedAxis)
{
    // A turn by 60° about the line through (0; 2; 0) along x + z.
    const AffineMap map = [] {
        // Rodrigues' formula for the unit axis (1; 0; 1)/√2.
        const double k[3] = {1 / std::sqrt(2.0), 0, 1 / std::sqrt(2.0)};
        AffineMap f{};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const double cross[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
                f.A[3 * r + col] = (r == col ? c60 : 0) + s60 * cross[r][col] + (1 - c60) * k[r] * k[col];
            }
        // b = p − A·p for the point p = (0; 2; 0) of the axis.
        for (int r = 0; r < 3; ++r)
            f.b[r] = (r == 1 ? 2 : 0) - 2 * f.A[3 * r + 1];
        return f;
    }();
    const std::vector<FixedElement> shown = FixedElementsOf(AnalyseMap(map));
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown[0].kind, Kind::RotationAxis);
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintFixedElements(painter, {shown[0]}, Oblique, QTransform(), QRectF(0, 0, 600, 600));
    }
    const QColor colour = QColor::fromRgb(FixedElementColour(0));
    // The axis's points, projected by hand: column 260 − 20x + 40y,
    // row 360 + 20x − 40z, for (t; 2; t).
    int inColour = 0, beside = 0, besideChecked = 0, onLine = 0;
    for (double t = -6; t <= 6; t += 0.25) {
        const double column = 260 - 20 * t + 40 * 2, row = 360 + 20 * t - 40 * t;
        if (column < 2 || column > 597 || row < 2 || row > 597)
            continue;
        ++onLine;
        // The line is dashed: within a pixel of the point, the colour.
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor p = image.pixelColor(static_cast<int>(column) + dx, static_cast<int>(row) + dy);
                found = found || (std::abs(p.red() - colour.red()) < 40 && std::abs(p.green() - colour.green()) < 40 &&
                                  std::abs(p.blue() - colour.blue()) < 40);
            }
        inColour += found;
        // Eight pixels across the line (its direction is (−20; −20) per
        // unit), white, away from the turning arrow in the middle.
        if (std::fabs(t - 2.5) > 1.5) {
            ++besideChecked;
            beside += image.pixelColor(static_cast<int>(column + 6), static_cast<int>(row - 6)) == QColor(Qt::white);
        }
    }
    ASSERT_GT(onLine, 20);
    // A dash-dot line leaves gaps; most of the points are drawn.
    EXPECT_GT(inColour, onLine * 6 / 10);
    EXPECT_EQ(beside, besideChecked);
}

TEST(FixedElements, ALineSeenFromAnywhereCrossesTheView)
{
    const QRectF box(0, 0, 600, 600);
    const auto line = LineThrough({1e12, 1e12}, {1, 1}, box); // far away, yet through the view
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->p1().x(), 0, 1e-3);
    EXPECT_NEAR(line->p2().y(), 600, 1e-3);
    EXPECT_FALSE(LineThrough({700, 0}, {0, 1}, box).has_value());
    EXPECT_FALSE(LineThrough({0, -5}, {1, 0}, box).has_value());
}

TEST(FixedElements, AScrewAxisShowsItsSlideTheWayTheScrewSlides)
{
    // A screw about the z-axis, its slide up or down: the axis's dash-dot
    // line, and from the middle of the view a solid arrow along it the way
    // of the slide (the z-axis is column 260, a unit 40 pixels up; the
    // view's middle lies at row 300 on it).
    const auto painted = [](Kind kind, double slide) {
        FixedElement axis{.kind = kind};
        axis.line = {{Number{0, "0"}, Number{0, "0"}, Number{0, "0"}}, {Number{0, "0"}, Number{0, "0"}, Number{1, "1"}}};
        axis.angle = Number{90, "90"};
        axis.shift = {Number{0, "0"}, Number{0, "0"}, Number{slide, {}}};
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintFixedElements(painter, {axis}, Oblique, QTransform(), QRectF(0, 0, 600, 600));
        return image;
    };
    const QColor colour = QColor::fromRgb(FixedElementColour(0));
    // How many of the rows from `from` to `to` are drawn in the colour on
    // the axis's column.
    const auto solid = [&](const QImage& image, int from, int to) {
        int drawn = 0;
        for (int row = from; row <= to; ++row) {
            const QColor p = image.pixelColor(260, row);
            drawn += std::abs(p.red() - colour.red()) < 40 && std::abs(p.green() - colour.green()) < 40 &&
                     std::abs(p.blue() - colour.blue()) < 40;
        }
        return drawn;
    };
    const QImage up = painted(Kind::ScrewAxis, 1e-5), down = painted(Kind::ScrewAxis, -3), turn = painted(Kind::RotationAxis, 0);
    const int span = 40; // rows 255 … 294 above the middle, 306 … 345 below
    EXPECT_EQ(solid(up, 255, 294), span) << "a slide of 10⁻⁵ upwards, drawn all the same";
    EXPECT_LT(solid(up, 306, 345), span) << "below, the dash-dot line with its gaps";
    EXPECT_EQ(solid(down, 306, 345), span);
    EXPECT_LT(solid(down, 255, 294), span);
    EXPECT_LT(solid(turn, 255, 294), span) << "a turn's axis has no slide";
    EXPECT_LT(solid(turn, 306, 345), span);
}
