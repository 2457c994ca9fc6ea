// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "geometry/figure.h"
#include "geometry/fixed_elements.h"
#include "geometry/map_analysis.h"

// How "Bewegung zeigen" takes each point from where it was to its image,
// in the map's own way where it has one: a turn turns about its axis, a
// screw turns and slides along it; every other map (a translation, a
// stretch, a reflection, a projection, any typed map) moves each point on
// the straight line to its image, which for a stretch is the stretch by a
// factor growing from 1 to its own.
struct Motion {
    enum class Kind { Straight, Turn };
    Kind kind = Kind::Straight;
    SpacePoint axisPoint;     // Turn: a point of the axis
    SpacePoint axisDirection; // of length 1
    double degrees = 0;       // by the right hand about axisDirection
    SpacePoint slide;         // along the axis, for a screw
};

Motion MotionOf(const MapAnalysis& analysis);

// Where a point that goes from `from` to `to` stands at the moment
// s (0 to 1): at 0 exactly `from`, at 1 exactly `to`.
SpacePoint MotionAt(const Motion& motion, const SpacePoint& from, const SpacePoint& to, double s);

// All ten points at that moment.
PointArray MotionAt(const Motion& motion, const PointArray& from, const PointArray& to, double s);
