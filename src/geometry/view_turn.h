// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "geometry/fixed_elements.h"

// A view of space turned about the origin, in the picture's pixels: the
// eye looks at the origin from the direction with this azimuth (about z,
// from x towards y) and elevation (above the xy-plane), in degrees; a unit
// is 40 pixels as in the oblique picture, and the origin stays where the
// picture has it (260; 360). Parallel rays: lines stay lines.
struct ViewTurn {
    double azimuth = 30;
    double elevation = 20;
    friend bool operator==(const ViewTurn&, const ViewTurn&) = default;
};

struct TurnedPoint {
    double column = 0;
    double row = 0;
    double depth = 0; // towards the eye: larger is nearer
};

TurnedPoint Turned(const ViewTurn& view, const SpacePoint& p);

// The view turned further: elevation kept within ±89° so that up stays up.
ViewTurn TurnedBy(const ViewTurn& view, double azimuth, double elevation);
