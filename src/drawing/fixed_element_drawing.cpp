// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/fixed_element_drawing.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// Turns the fixed elements of a map, given in space, into shapes on a painter. PaintFixedElements
// joins the projection and the device transform into one function and sends points through it:
// PlanePatch and TurningArc work in space and are projected afterwards, while LineThrough cuts
// lines that are already on the device. Across supplies the axes within a plane both for ordering
// a patch's corners and for the arc. Unit divides by the length, so what it is given must not be
// the zero vector.
SpacePoint Plus(SpacePoint a, SpacePoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
SpacePoint Times(double k, SpacePoint a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(SpacePoint a, SpacePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpacePoint Cross(SpacePoint a, SpacePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(SpacePoint a) { return std::sqrt(Dot(a, a)); }
SpacePoint Unit(SpacePoint a) { return Times(1 / Length(a), a); }
double Coordinate(SpacePoint p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// Two unit vectors at right angles to the unit vector d and to each other,
// with d × u = v: turning from u to v is turning by the right hand about d.
std::pair<SpacePoint, SpacePoint> Across(SpacePoint d)
{
    // The coordinate axis least aligned with d is taken, which keeps the cross product well away
    // from zero. For d = (0, 0, 1) that is the x axis, giving u = (0, 1, 0) and v = (−1, 0, 0).
    const SpacePoint e = std::fabs(d.x) <= std::fabs(d.y) && std::fabs(d.x) <= std::fabs(d.z) ? SpacePoint{1, 0, 0}
                         : std::fabs(d.y) <= std::fabs(d.z)                                   ? SpacePoint{0, 1, 0}
                                                                                              : SpacePoint{0, 0, 1};
    const SpacePoint u = Unit(Cross(d, e));
    return {u, Cross(d, u)};
}

void ArrowHead(QPainter& painter, QPointF from, QPointF tip, double size)
{
    const QLineF shaft(from, tip);
    // Without a length there is no direction to point in, and the division below would fail.
    if (shaft.length() < 1e-9)
        return;
    const QPointF along = (tip - from) / shaft.length();
    const QPointF across(-along.y(), along.x());
    // A triangle `size` long and 0.9 · size wide at its base, in the painter's current pen and
    // brush: callers set the brush to the element's colour first to get a solid head.
    painter.drawPolygon(QPolygonF{tip, tip - size * along + 0.45 * size * across, tip - size * along - 0.45 * size * across});
}

} // namespace

QPointF Oblique(const SpacePoint& p)
{
    // The origin lands on (260, 360); x runs down to the left at half scale per direction, y to
    // the right and z up. The point (1, 1, 1) comes to (280, 340).
    return {260 - 20 * p.x + 40 * p.y, 360 + 20 * p.x - 40 * p.z};
}

QRgb FixedElementColour(std::size_t index)
{
    // Darker than the steps' colours, so that each stands out over the
    // images and its name reaches 4.5 : 1 on white.
    static constexpr std::array<QRgb, 8> Colours = {0xB2182B, 0x5E3C99, 0x1B7837, 0x8C510A,
                                                    0x2166AC, 0xC51B7D, 0x01665E, 0x4D4D4D};
    // The ninth element takes the first colour again. The table holds no alpha, so the opaque
    // alpha bits are added here.
    return Colours[index % Colours.size()] | 0xFF000000u;
}

std::optional<QLineF> LineThrough(QPointF at, QPointF direction, const QRectF& box, double from, double to)
{
    // at + t · direction for t from `from` to `to`, cut to the box one pair
    // of edges after the other.
    double low = from;
    double high = to;
    const std::array<std::pair<double, double>, 2> ranges = {std::pair{box.left(), box.right()},
                                                             std::pair{box.top(), box.bottom()}};
    for (int axis = 0; axis < 2; ++axis) {
        const double p = axis == 0 ? at.x() : at.y();
        const double d = axis == 0 ? direction.x() : direction.y();
        const auto [first, last] = ranges[axis];
        // A line parallel to this pair of edges never meets them: it is either between them all
        // along or misses the box, and dividing by d is not possible.
        if (d == 0) {
            if (p < first || p > last)
                return std::nullopt;
            continue;
        }
        double t1 = (first - p) / d;
        double t2 = (last - p) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        // What is left is the overlap of the ranges. For a box from (0, 0) to (10, 10), the point
        // (−10, 5) and the direction (5, 0), t runs from 2 to 4, which gives the line from (0, 5)
        // to (10, 5).
        low = std::max(low, t1);
        high = std::min(high, t2);
    }
    // The negated test also turns away NaN. Both bounds are still infinite only when the direction
    // is zero and no range was given, and then there is no line to return.
    if (!(low <= high) || (std::isinf(low) && std::isinf(high)))
        return std::nullopt;
    return QLineF(at + low * direction, at + high * direction);
}

bool Crosses(const QLineF& segment, const QRectF& box)
{
    // A segment of no length works too: its direction is zero on both axes, so the answer is
    // whether its point lies in the box.
    return LineThrough(segment.p1(), segment.p2() - segment.p1(), box, 0, 1).has_value();
}

std::vector<SpacePoint> PlanePatch(const Plane& plane, double half)
{
    const SpacePoint n = ValueOf(plane.normal);
    const double nn = Dot(n, n);
    // Written so that a NaN normal is refused along with a zero one; an infinite one would spoil
    // the division below.
    if (!(nn > 0) || !std::isfinite(nn))
        return {};
    // The plane is n · x = d, and this is its foot from the origin. For n = (0, 0, 2) and d = 4 it
    // is (0, 0, 2).
    const SpacePoint centre = Times(plane.d.value / nn, n);
    // Where the plane crosses the cube's twelve edges.
    std::vector<SpacePoint> corners;
    // Three directions with four sign pairs each make the twelve edges; each starts at the low end
    // of its axis and runs 2 · half along it.
    for (int axis = 0; axis < 3; ++axis)
        for (int a = -1; a <= 1; a += 2)
            for (int b = -1; b <= 1; b += 2) {
                SpacePoint from = centre;
                SpacePoint along{};
                const int i = (axis + 1) % 3, j = (axis + 2) % 3;
                double* f[3] = {&from.x, &from.y, &from.z};
                double* l[3] = {&along.x, &along.y, &along.z};
                *f[i] += a * half;
                *f[j] += b * half;
                *f[axis] -= half;
                *l[axis] = 2 * half;
                const double denominator = Dot(n, along);
                // An edge parallel to the plane gives no single crossing. Should it lie in the
                // plane, the edges that meet it at its ends supply the corners.
                if (denominator == 0)
                    continue;
                const double t = (plane.d.value - Dot(n, from)) / denominator;
                // Both ends count, so a plane through a corner of the cube finds that corner once
                // for each edge meeting there; the repeats are removed after sorting.
                if (t >= 0 && t <= 1)
                    corners.push_back(Plus(from, Times(t, along)));
            }
    if (corners.size() < 3)
        return {};
    // In turn about the centre, within the plane.
    const auto [u, v] = Across(Unit(n));
    // Sorting by angle makes the corners a convex outline and puts repeated ones side by side,
    // which the pass below relies on.
    std::sort(corners.begin(), corners.end(), [&, u = u, v = v](SpacePoint p, SpacePoint q) {
        const SpacePoint a = Plus(p, Times(-1, centre));
        const SpacePoint b = Plus(q, Times(-1, centre));
        return std::atan2(Dot(a, v), Dot(a, u)) < std::atan2(Dot(b, v), Dot(b, u));
    });
    std::vector<SpacePoint> distinct;
    for (const SpacePoint& p : corners)
        if (distinct.empty() || Length(Plus(p, Times(-1, distinct.back()))) > 1e-9 * half)
            distinct.push_back(p);
    // Repeats at an angle of about ±π can be split between the start and the end of the order, so
    // the last corner is compared with the first as well.
    if (distinct.size() > 1 && Length(Plus(distinct.front(), Times(-1, distinct.back()))) <= 1e-9 * half)
        distinct.pop_back();
    return distinct.size() >= 3 ? distinct : std::vector<SpacePoint>{};
}

std::vector<SpacePoint> TurningArc(const SpacePoint& centre, const SpacePoint& direction, double radius, double degrees)
{
    const auto [u, v] = Across(Unit(direction));
    // Only the sign of the turn matters, not its size. Zero would count as negative, but
    // PaintFixedElements draws no arc for it.
    const double sense = degrees > 0 ? 1 : -1;
    std::vector<SpacePoint> arc;
    // 28 points, 10° apart from 0° to 270°. At step 9 the arc stands at centre + radius · v for a
    // positive turn and at centre − radius · v for a negative one.
    for (int step = 0; step <= 27; ++step) {
        const double phi = sense * step * 10 * std::numbers::pi / 180;
        arc.push_back(Plus(centre, Plus(Times(radius * std::cos(phi), u), Times(radius * std::sin(phi), v))));
    }
    return arc;
}

void PaintFixedElements(QPainter& painter, const std::vector<FixedElement>& elements, const SpaceToPicture& project,
                        const QTransform& toDevice, const QRectF& visible, double width)
{
    using Kind = FixedElement::Kind;
    const auto device = [&](const SpacePoint& p) { return toDevice.map(project(p)); };
    // Lines run across everything shown, and a little beyond.
    const QRectF shown = toDevice.mapRect(visible).adjusted(-10, -10, 10, 10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The turning arrow's radius in space: a fixed size on the device.
    const double unit = QLineF(device({0, 0, 0}), device({0, 0, 1})).length();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const FixedElement& e = elements[index];
        const QColor colour = QColor::fromRgb(FixedElementColour(index));
        QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Pen and brush are set afresh for each element, since the cases below change both and
        // leave them changed.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (e.kind) {
        case Kind::FixedPoint: {
            const QPointF at = device(ValueOf(e.point));
            painter.setPen(QPen(colour, 1.5 * width));
            painter.drawEllipse(at, 4.5 * width, 4.5 * width);
            break;
        }
        case Kind::FixedPointLine:
        case Kind::RotationAxis:
        case Kind::ScrewAxis: {
            const SpacePoint p = ValueOf(e.line.point);
            const SpacePoint d = Unit(ValueOf(e.line.direction));
            const QPointF at = device(p);
            // How far one unit along the axis moves on the device; close to zero when the axis
            // points at the viewer.
            const QPointF along = device(Plus(p, d)) - at;
            pen.setStyle(Qt::DashDotLine);
            painter.setPen(pen);
            QPointF middle = at;
            if (std::hypot(along.x(), along.y()) < 1e-6) {
                // Seen end-on: a ring with a cross.
                painter.drawEllipse(at, 4 * width, 4 * width);
            } else if (const std::optional<QLineF> line = LineThrough(at, along, shown)) {
                painter.drawLine(*line);
                // The arrow turns about the part of the axis in view.
                const QPointF centre = shown.center();
                // The foot of the perpendicular from the view's centre onto the line, as a
                // multiple of `along`.
                const double t = QPointF::dotProduct(centre - at, along) / QPointF::dotProduct(along, along);
                middle = at + t * along;
                // A line that only cuts a corner of the view can have that foot outside it; the
                // middle of the visible part is always inside.
                if (!shown.contains(middle))
                    middle = line->center();
            } else {
                break;
            }
            // Points on a fixed line do not turn, and a half turn comes out the same either way
            // round, so there is no sense to show.
            if (e.kind == Kind::FixedPointLine || std::fabs(std::fabs(e.angle.value) - 180) < 1e-9 || e.angle.value == 0)
                break;
            // Three quarters of a circle about the axis, from u towards v
            // for a turn by the right hand, with the head where it ends.
            const double tAt = std::hypot(along.x(), along.y()) < 1e-6
                                   ? 0
                                   : QPointF::dotProduct(middle - at, along) / QPointF::dotProduct(along, along);
            // The multiple found on the device is used unchanged in space, which holds as long as
            // the projection maps equal steps along a line to equal steps.
            const SpacePoint c = Plus(p, Times(tAt, d));
            QPolygonF arc;
            // With width 2 and 40 device pixels to the unit the radius is 28 / 40 = 0.7. If the z
            // axis is seen end-on, `unit` is 0 and a radius of 1 in space stands in.
            for (const SpacePoint& q : TurningArc(c, d, unit > 0 ? 14 * width / unit : 1, e.angle.value))
                arc << device(q);
            pen.setStyle(Qt::SolidLine);
            painter.setPen(pen);
            painter.drawPolyline(arc);
            painter.setBrush(colour);
            ArrowHead(painter, arc[arc.size() - 2], arc.back(), 5 * width);
            if (e.kind == Kind::ScrewAxis) {
                // The slide: a solid arrow along the axis from the arc's
                // middle, the way the screw slides, of one size however far
                // (a slide of 10⁻⁵ is a screw all the same).
                const SpacePoint shift = ValueOf(e.shift);
                const double sense = shift.x * d.x + shift.y * d.y + shift.z * d.z < 0 ? -1 : 1;
                const QPointF from = device(c);
                const QPointF to = device(Plus(c, Times(sense * (unit > 0 ? 28 * width / unit : 1), d)));
                // On an axis seen nearly end-on the arrow would be shorter than its own head, so
                // it is left out.
                if (QLineF(from, to).length() > 2 * width) {
                    painter.setPen(QPen(colour, 1.5 * width, Qt::SolidLine, Qt::FlatCap));
                    painter.drawLine(from, to);
                    ArrowHead(painter, from, to, 6 * width);
                }
            }
            break;
        }
        case Kind::FixedPointPlane:
        case Kind::MirrorPlane: {
            const std::vector<SpacePoint> patch = PlanePatch(e.plane);
            if (patch.empty())
                break;
            QPolygonF polygon;
            for (const SpacePoint& corner : patch)
                polygon << device(corner);
            QColor fill = colour;
            fill.setAlpha(48);
            painter.setBrush(fill);
            painter.setPen(QPen(colour, width / 2));
            painter.drawPolygon(polygon);
            painter.setBrush(Qt::NoBrush);
            // The trace lines: where the patch meets x = 0, y = 0 and z = 0.
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            for (int axis = 0; axis < 3; ++axis) {
                std::vector<SpacePoint> crossing;
                for (std::size_t i = 0; i < patch.size(); ++i) {
                    const SpacePoint a = patch[i];
                    const SpacePoint b = patch[(i + 1) % patch.size()];
                    const double ca = Coordinate(a, axis), cb = Coordinate(b, axis);
                    // Zero counts as positive, so a corner lying on the coordinate plane is not
                    // found twice on a line passing through it. For ca = −2 and cb = 6 the
                    // crossing is a quarter of the way from a to b.
                    if ((ca < 0 && cb >= 0) || (ca >= 0 && cb < 0))
                        crossing.push_back(Plus(a, Times(ca / (ca - cb), Plus(b, Times(-1, a)))));
                }
                // A convex outline crosses a plane twice or not at all; a patch lying wholly in
                // the coordinate plane has no crossing and gets no trace.
                if (crossing.size() == 2)
                    painter.drawLine(device(crossing[0]), device(crossing[1]));
            }
            break;
        }
        case Kind::EigenDirection: {
            const SpacePoint d = ValueOf(e.direction);
            if (!(Length(d) > 0))
                break;
            const QPointF from = device({0, 0, 0});
            // Scaled to three units in space, whatever length the direction was given with.
            const QPointF tip = device(Times(3 / Length(d), d));
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            if (QLineF(from, tip).length() < 3 * width) {
                painter.drawEllipse(from, 3 * width, 3 * width); // along the line of sight
                break;
            }
            painter.drawLine(from, tip);
            painter.setBrush(colour);
            ArrowHead(painter, from, tip, 5 * width);
            break;
        }
        }
    }
    // Each break above leaves only the switch, so the save at the start is always matched here.
    painter.restore();
}
