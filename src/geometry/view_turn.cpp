// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/view_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TurnedPoint Turned(const ViewTurn& view, const SpacePoint& p)
{
    const double a = view.azimuth * std::numbers::pi / 180;
    const double e = view.elevation * std::numbers::pi / 180;
    // To the eye d, to the right r, up u = d × r: a right-handed screen.
    const double dx = std::cos(e) * std::cos(a), dy = std::cos(e) * std::sin(a), dz = std::sin(e);
    const double rx = -std::sin(a), ry = std::cos(a);
    const double ux = -std::sin(e) * std::cos(a), uy = -std::sin(e) * std::sin(a), uz = std::cos(e);
    return {260 + 40 * (rx * p.x + ry * p.y), 360 - 40 * (ux * p.x + uy * p.y + uz * p.z), dx * p.x + dy * p.y + dz * p.z};
}

ViewTurn TurnedBy(const ViewTurn& view, double azimuth, double elevation)
{
    ViewTurn turned{std::remainder(view.azimuth + azimuth, 360.0), std::clamp(view.elevation + elevation, -89.0, 89.0)};
    return turned;
}
