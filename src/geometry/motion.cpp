// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/motion.h"

#include <cmath>
#include <numbers>

// Turns the analysis of a map into a path for each point. MotionOf picks a turn with a unit axis
// for a rotation, half turn or screw; an analysis out of range, another type or an axis direction
// without a usable length leaves the kind Straight. MotionAt then evaluates that result at s, and
// its array form applies the point form to one point after another.
Motion MotionOf(const MapAnalysis& analysis)
{
    Motion motion;
    const MapClass& type = analysis.type;
    if (analysis.outOfRange ||
        (type.type != MapType::Rotation && type.type != MapType::HalfTurn && type.type != MapType::Screw))
        return motion;
    const SpacePoint d = ValueOf(type.axis.direction);
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Written as a negation so that a NaN length is refused too, before the division below.
    if (!(length > 0) || !std::isfinite(length))
        return motion;
    motion.kind = Motion::Kind::Turn;
    motion.axisPoint = ValueOf(type.axis.point);
    motion.axisDirection = {d.x / length, d.y / length, d.z / length};
    motion.degrees = type.angle.value;
    if (type.type == MapType::Screw)
        motion.slide = ValueOf(type.shift);
    return motion;
}

SpacePoint MotionAt(const Motion& motion, const SpacePoint& from, const SpacePoint& to, double s)
{
    if (s <= 0)
        return from;
    if (s >= 1)
        return to;
    // From here on a turn no longer reads `to`: it must be the image of `from` under the same map,
    // or the point jumps when s reaches 1.
    if (motion.kind == Motion::Kind::Straight)
        return {from.x + s * (to.x - from.x), from.y + s * (to.y - from.y), from.z + s * (to.z - from.z)};
    // Rodrigues: the point about the axis by s · angle, then s of the slide.
    const SpacePoint& k = motion.axisDirection;
    const SpacePoint v{from.x - motion.axisPoint.x, from.y - motion.axisPoint.y, from.z - motion.axisPoint.z};
    const double phi = s * motion.degrees * std::numbers::pi / 180;
    const double c = std::cos(phi), sn = std::sin(phi);
    // The part of v along the axis, which needs k of length 1; the turn keeps it, since c + (1 -
    // c) = 1.
    const double kv = k.x * v.x + k.y * v.y + k.z * v.z;
    const SpacePoint kxv{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    // With the z-axis through the origin, 90 degrees, no slide and s = 0.5, (1, 0, 0) goes to
    // about (0.707, 0.707, 0).
    return {motion.axisPoint.x + v.x * c + kxv.x * sn + k.x * kv * (1 - c) + s * motion.slide.x,
            motion.axisPoint.y + v.y * c + kxv.y * sn + k.y * kv * (1 - c) + s * motion.slide.y,
            motion.axisPoint.z + v.z * c + kxv.z * sn + k.z * kv * (1 - c) + s * motion.slide.z};
}

PointArray MotionAt(const Motion& motion, const PointArray& from, const PointArray& to, double s)
{
    PointArray at{};
    for (int n = 0; n < PointCount; ++n) {
        const SpacePoint p = MotionAt(motion, SpacePoint{from[3 * n], from[3 * n + 1], from[3 * n + 2]},
                                      SpacePoint{to[3 * n], to[3 * n + 1], to[3 * n + 2]}, s);
        at[3 * n] = p.x;
        at[3 * n + 1] = p.y;
        at[3 * n + 2] = p.z;
    }
    return at;
}
