// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The presentation's turned view: where it puts points, worked by hand for
// views along the axes, and lines further from the eye drawn lighter.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "drawing/background.h"
#include "drawing/figure_drawing.h"
#include "drawing/turned_view.h"

TEST(TurnedView, ViewsAlongTheAxesPutPointsWhereAHandWouldDrawThem)
{
    struct Case {
        const char* name;
        ViewTurn view;
        SpacePoint point;
        double column, row, depth;
    };
    const Case cases[] = {
        // From +x: y to the right, z up, x towards the eye.
        {"from the front", {0, 0}, {1, 2, 3}, 260 + 80, 360 - 120, 1},
        // From +y: −x to the right.
        {"from the side", {90, 0}, {1, 2, 3}, 260 - 40, 360 - 120, 2},
        // From above: y to the right, x down, z towards the eye.
        {"from above", {0, 90}, {1, 2, 3}, 260 + 80, 360 + 40, 3},
        // From below, turned half round: y to the left, x down.
        {"from behind, below", {180, -90}, {1, 2, 3}, 260 - 80, 360 + 40, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TurnedPoint p = Turned(c.view, c.point);
        EXPECT_NEAR(p.column, c.column, 1e-9);
        EXPECT_NEAR(p.row, c.row, 1e-9);
        EXPECT_NEAR(p.depth, c.depth, 1e-9);
    }
    // Turned further, the elevation stops short of straight above.
    EXPECT_EQ(TurnedBy({30, 80}, 340, 20), (ViewTurn{10, 89}));
}

TEST(TurnedView, LinesFurtherFromTheEyeAreLighterAndEachEdgeFollowsItsPoints)
{
    // Two points drawn with an edge, A at the origin and B one unit along
    // x; and a second step with the same edge one unit further back.
    Surface picture;
    ClearSurface(picture);
    const auto draw = [&](const PointArray& points) {
        StepInSpace step;
        step.from = picture.Mark().operations;
        step.at = ProjectAll(points);
        step.points = points;
        picture.SetPenColour(QColor(0, 0, 255));
        picture.SetPenWidth(2);
        std::array<bool, EdgeCount> edges{};
        edges[EdgeNumber(1, 2) - 1] = true; // A to B
        DrawEdgeLines(picture, step.at, edges);
        step.to = picture.Mark().operations;
        return step;
    };
    PointArray near{}, far{};
    near[PointIndex(2, 0)] = 1;
    far[PointIndex(1, 0)] = -3;
    far[PointIndex(2, 0)] = -2;
    // Seen from the front (+x) and a little above: the second is further.
    const ViewTurn view{0, 10};
    const std::vector<DrawOp> ops = TurnedOperations(picture, {draw(near), draw(far)}, view);
    std::vector<DrawOp> edges;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::Line && op.pen.width == 2)
            edges.push_back(op);
    ASSERT_EQ(edges.size(), 2u) << "the grid and axes drawn anew; only the edges from the steps";
    // Each edge's ends where the turned view puts A and B of its step.
    const auto sameEnds = [&](const DrawOp& op, const PointArray& points) {
        const ScreenPointArray at = TurnedPixels(points, view);
        const std::set<std::pair<std::int64_t, std::int64_t>> ends{{op.x1, op.y1}, {op.x2, op.y2}};
        return ends == std::set<std::pair<std::int64_t, std::int64_t>>{{at[0].column, at[0].row}, {at[1].column, at[1].row}};
    };
    EXPECT_TRUE(sameEnds(edges[0], near));
    EXPECT_TRUE(sameEnds(edges[1], far));
    // Blue mixed with white: the further one has more red and green.
    EXPECT_LT(qRed(edges[0].pen.colour), qRed(edges[1].pen.colour));
    EXPECT_EQ(qBlue(edges[1].pen.colour), 255);
}

TEST(TurnedView, PointsOnOnePixelOfThePictureKeepTheirOwnEdges)
{
    // A and B on one pixel of the oblique picture, which puts (x; y; z) at
    // column 260 − 20x + 40y, row 360 + 20x − 40z: (0; 0; 1) and (2; 1; 2)
    // both at (260; 320). C apart; edges A–C and B–C. Turned, A and B part,
    // and each edge must end at its own.
    PointArray points{};
    points[PointIndex(1, 2)] = 1; // A (0; 0; 1)
    points[PointIndex(2, 0)] = 2; // B (2; 1; 2)
    points[PointIndex(2, 1)] = 1;
    points[PointIndex(2, 2)] = 2;
    for (int n = 3; n <= PointCount; ++n)
        points[PointIndex(n, 1)] = 3; // C … J at (0; 3; 0)
    Surface picture;
    ClearSurface(picture);
    StepInSpace step;
    step.from = picture.Mark().operations;
    step.at = ProjectAll(points);
    ASSERT_EQ(step.at[0].column, step.at[1].column);
    ASSERT_EQ(step.at[0].row, step.at[1].row);
    step.points = points;
    DrawMarkers(picture, step.at);
    std::array<bool, EdgeCount> edges{};
    edges[EdgeNumber(1, 3) - 1] = true; // A to C
    edges[EdgeNumber(2, 3) - 1] = true; // B to C
    picture.SetPenWidth(2);
    DrawEdgeLines(picture, step.at, edges);
    step.to = picture.Mark().operations;
    step.edges = edges;
    const ViewTurn view{40, 25};
    const ScreenPointArray turned = TurnedPixels(points, view);
    ASSERT_TRUE(turned[0].column != turned[1].column || turned[0].row != turned[1].row) << "turned, A and B part";
    std::set<std::pair<std::int64_t, std::int64_t>> lineEnds;
    for (const DrawOp& op : TurnedOperations(picture, {step}, view))
        if (op.kind == DrawOp::Kind::Line && op.pen.width == 2) {
            lineEnds.insert({op.x1, op.y1});
            lineEnds.insert({op.x2, op.y2});
        }
    EXPECT_TRUE(lineEnds.count({turned[0].column, turned[0].row})) << "A's edge ends at A";
    EXPECT_TRUE(lineEnds.count({turned[1].column, turned[1].row})) << "B's edge ends at B";
}
