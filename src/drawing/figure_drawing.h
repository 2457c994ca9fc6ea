// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "geometry/figure.h"
#include "geometry/projection.h"
#include "drawing/surface.h"

// The ten markers: for A to J, the pen colour of the point, then the circle
// inscribed in the 4 × 4 box around its pixel, filled white. The pen width
// and style are those left by earlier drawing. J ends on top.
void DrawMarkers(Surface& surface, const ScreenPointArray& positions);

// A line from the From to the To point of every edge whose box is checked,
// in the order of the edge list, with the pen exactly as it is.
void DrawEdgeLines(Surface& surface, const ScreenPointArray& positions,
                   const std::array<bool, EdgeCount>& checked);
