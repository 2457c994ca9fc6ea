// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every frame of "Bewegung zeigen" shows the whole figure: each point's
// marker where the point stands at that moment, and each ticked edge
// between its two points. Two points that share a pixel in the image
// without sharing a place (the apex seen straight behind a corner of the
// base) must not be taken for one another on the way.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/colours.h"
#include "session/session.h"
#include "window/views/motion_player.h"

namespace {

// The pyramid of the sample figures, its apex (E to J) where the case puts it.
PointArray Pyramid(const SpacePoint& apex)
{
    PointArray points = {0, 0, 1, 3, 0, 1, 3, 4, 1, 0, 4, 1};
    for (int n = 4; n < PointCount; ++n) {
        points[3 * n] = apex.x;
        points[3 * n + 1] = apex.y;
        points[3 * n + 2] = apex.z;
    }
    return points;
}

EdgeChecks PyramidEdges()
{
    EdgeChecks edges{};
    for (const int k : {6, 7, 9, 15, 17, 23, 24, 30})
        edges[k - 1] = true;
    return edges;
}

SpacePoint Turned(int axis, double degrees, const SpacePoint& p)
{
    const double phi = degrees * std::numbers::pi / 180, c = std::cos(phi), sn = std::sin(phi);
    switch (axis) {
    case 0:
        return {p.x, c * p.y - sn * p.z, sn * p.y + c * p.z};
    case 1: // as the menu turns about y: x′ = x cos φ − z sin φ
        return {c * p.x - sn * p.z, p.y, sn * p.x + c * p.z};
    default:
        return {c * p.x - sn * p.y, sn * p.x + c * p.y, p.z};
    }
}

// Where a point may stand after s of the map, worked out here: a turn by s
// of its angle about its axis (either way to the same image); a reflection in an axis is the half turn
// about it, either way round; the rest the straight way.
std::vector<SpacePoint> Expected(MapKind kind, int degrees, const SpacePoint& from, const SpacePoint& to, double s)
{
    switch (kind) {
    case MapKind::RotateXAxis:
    case MapKind::RotateYAxis:
    case MapKind::RotateZAxis: {
        // The angle as typed, or the same turn the short way round; a whole
        // turn leaves every point where it is.
        const int axis = static_cast<int>(kind) - static_cast<int>(MapKind::RotateXAxis);
        if (degrees % 360 == 0)
            return {from};
        return {Turned(axis, s * degrees, from), Turned(axis, s * (degrees - 360), from)};
    }
    case MapKind::ReflectXAxis:
    case MapKind::ReflectYAxis:
    case MapKind::ReflectZAxis: {
        const int axis = static_cast<int>(kind) - static_cast<int>(MapKind::ReflectXAxis);
        return {Turned(axis, s * 180, from), Turned(axis, -s * 180, from)};
    }
    default:
        return {{from.x + s * (to.x - from.x), from.y + s * (to.y - from.y), from.z + s * (to.z - from.z)}};
    }
}

bool Near(const SpacePoint& a, const SpacePoint& b)
{
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.z - b.z) < 1e-9;
}

bool IsRotation(MapKind kind)
{
    return kind == MapKind::RotateXAxis || kind == MapKind::RotateYAxis || kind == MapKind::RotateZAxis;
}

SpacePoint At(const PointArray& points, int n)
{
    return {points[3 * n], points[3 * n + 1], points[3 * n + 2]};
}

// What the frame lacks of the figure at its moment, in words; empty where
// every marker and every ticked edge stands where it belongs.
std::string Missing(const std::vector<DrawOp>& frame, const ScreenPointArray& now, const EdgeChecks& edges)
{
    std::string missing;
    for (int n = 0; n < PointCount; ++n) {
        const ScreenPoint p = now[n];
        const bool drawn = std::any_of(frame.begin(), frame.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Ellipse && op.pen.colour == PointColour(n + 1).rgb() &&
                   op.x1 == p.column - 2 && op.y1 == p.row - 2 && op.x2 == p.column + 2 && op.y2 == p.row + 2;
        });
        if (!drawn)
            missing += std::string("marker ") + char('A' + n) + "; ";
    }
    for (int k = 0; k < EdgeCount; ++k) {
        if (!edges[k])
            continue;
        const ScreenPoint p = now[EdgeList[k].from - 1], q = now[EdgeList[k].to - 1];
        const bool drawn = std::any_of(frame.begin(), frame.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Line && op.x1 == p.column && op.y1 == p.row && op.x2 == q.column &&
                   op.y2 == q.row;
        });
        if (!drawn)
            missing += std::string("edge ") + char('A' + EdgeList[k].from - 1) + char('A' + EdgeList[k].to - 1) + "; ";
    }
    return missing;
}

} // namespace

TEST(MotionFrames, EveryPointAndEdgeOfTheFigureIsInEveryFrame)
{
    struct Apex {
        const char* name;
        SpacePoint at;
    };
    // Off every axis, as the sample has it and one higher; on each axis.
    const Apex apexes[] = {{"(1; 2; 5)", {1, 2, 5}}, {"(1; 2; 6)", {1, 2, 6}}, {"on the x-axis", {5, 0, 0}},
                           {"on the y-axis", {0, 5, 0}}, {"on the z-axis", {0, 0, 5}}};
    const EdgeChecks edges = PyramidEdges();
    for (const Apex& apex : apexes) {
        for (int m = static_cast<int>(MapKind::ReflectOrigin); m <= static_cast<int>(MapKind::RotateZAxis); ++m) {
            const auto kind = static_cast<MapKind>(m);
            for (int degrees = 0; degrees <= 360; degrees += 15) {
                if (!IsRotation(kind) && degrees > 0)
                    break;
                SCOPED_TRACE(std::string("apex ") + apex.name + ", map " + std::to_string(m) + ", " +
                             std::to_string(degrees) + "°");
                Session session;
                session.DrawGrid();
                session.DrawAxes();
                const StepWords words{QStringLiteral("Schritt"), QStringLiteral("Schritt")};
                session.Execute(command::TakeStartValues{Pyramid(apex.at)}, words);
                session.Execute(command::DrawPoints{}, words);
                session.Execute(command::DrawEdges{edges}, words);
                const PointArray from = session.Points();
                session.Execute(command::MenuMap{kind, 2.0, IsRotation(kind) ? std::optional<std::int32_t>(degrees)
                                                                             : std::nullopt,
                                                 edges},
                                words);
                const PointArray to = session.Points();
                MotionPlayer motion(session, nullptr);
                ASSERT_TRUE(motion.Start(MotionPlayer::Span::LastStep));
                for (const double s : {0.0, 0.2, 0.5, 0.8, 1.0 - 1e-9}) {
                    SCOPED_TRACE("moment " + std::to_string(s));
                    motion.ShowMoment(s);
                    const PictureMoment& frame = motion.DrawnMoment();
                    // One way of moving for the whole figure.
                    bool onItsWay = false;
                    for (std::size_t way = 0; way < 2 && !onItsWay; ++way) {
                        onItsWay = true;
                        for (int n = 0; n < PointCount; ++n) {
                            const std::vector<SpacePoint> ways = Expected(kind, degrees, At(from, n), At(to, n), s);
                            onItsWay = onItsWay && way < ways.size() && Near(At(frame.points, n), ways[way]);
                        }
                    }
                    ASSERT_TRUE(onItsWay);
                    ASSERT_EQ(Missing(frame.over, ProjectAll(frame.points), edges), "");
                }
            }
        }
    }
}

TEST(MotionFrames, TheWholeLessonOfTwoTranslationsHeadsForTheLastImage)
{
    Session session;
    session.DrawGrid();
    session.DrawAxes();
    const StepWords words{QStringLiteral("Schritt"), QStringLiteral("Schritt")};
    const EdgeChecks edges = PyramidEdges();
    session.Execute(command::TakeStartValues{Pyramid({1, 2, 5})}, words);
    session.Execute(command::DrawPoints{}, words);
    session.Execute(command::DrawEdges{edges}, words);
    const PointArray start = session.Points();
    session.Execute(command::Translate{{2, 0, 0}, edges}, words);
    session.Execute(command::Translate{{0, 4, -2}, edges}, words);
    MotionPlayer motion(session, nullptr);
    ASSERT_TRUE(motion.Start(MotionPlayer::Span::WholeLesson));
    // The whole lesson is one translation by (2; 4; −2): at every moment,
    // that part of it, from the figure, and nothing of the first image yet.
    for (const double s : {0.0, 0.25, 0.5, 0.75}) {
        SCOPED_TRACE("moment " + std::to_string(s));
        motion.ShowMoment(s);
        const PictureMoment& frame = motion.DrawnMoment();
        for (int n = 0; n < PointCount; ++n) {
            const SpacePoint p = At(start, n);
            const SpacePoint want{p.x + 2 * s, p.y + 4 * s, p.z - 2 * s};
            const SpacePoint got = At(frame.points, n);
            EXPECT_NEAR(got.x, want.x, 1e-12) << char('A' + n);
            EXPECT_NEAR(got.y, want.y, 1e-12) << char('A' + n);
            EXPECT_NEAR(got.z, want.z, 1e-12) << char('A' + n);
        }
        EXPECT_EQ(Missing(frame.over, ProjectAll(frame.points), edges), "");
        // Before the figure's first image: what the first translation drew
        // is not shown while the figure is on its way.
        const std::vector<DrawnStep> steps = session.DrawnStepsInOrder();
        EXPECT_EQ(frame.until, steps[steps.size() - 2].from);
    }
}
