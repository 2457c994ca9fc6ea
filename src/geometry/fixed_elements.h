// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "geometry/map_analysis.h"

// What the picture shows of a map's analysis: the points, lines and planes
// it leaves fixed, its axis with the sense of turning, its mirror plane,
// and the directions that A only stretches. Each is taken from the
// analysis as it stands, so the picture shows what the history says.
struct FixedElement {
    enum class Kind {
        FixedPoint,      // point
        FixedPointLine,  // line: every point stays
        RotationAxis,    // line, turned about by angle (every point of it stays)
        ScrewAxis,       // line, turned about by angle while sliding along it
        FixedPointPlane, // plane: every point stays
        MirrorPlane,     // plane, reflected at (its points stay, or slide in it)
        EigenDirection,  // direction, with its eigenvalue
    };
    Kind kind = Kind::FixedPoint;
    Vector point{};     // FixedPoint
    Line line{};        // the lines and axes
    Number angle{};     // the axes: degrees by the right hand about line.direction
    Vector shift{};     // ScrewAxis: the slide along the axis
    Plane plane{};      // the planes
    Vector direction{}; // EigenDirection
    Number eigenvalue{};
};

// In the order the legend lists them: the fixed points, lines and planes
// first, then the eigen-directions from the smallest eigenvalue. A map that
// leaves every point fixed shows nothing; an eigenvalue for which every
// direction is one (a central stretch) gives no arrows.
std::vector<FixedElement> FixedElementsOf(const MapAnalysis& analysis);

// The values as the picture draws them.
struct SpacePoint {
    double x = 0, y = 0, z = 0;
};
SpacePoint ValueOf(const Vector& v);
