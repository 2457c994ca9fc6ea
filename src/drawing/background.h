// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/surface.h"

// The coordinate system behind the figure. Each routine sets only the pen
// attributes it names, in the order given; what it leaves is what the next
// drawing step finds.

// Pen width 1, dotted, silver; 29 vertical and 29 horizontal lines every 20
// pixels across the whole picture, none on the border.
void DrawGrid(Surface& surface);

// Pen solid, medium grey, width 3; the z axis from 8.5 down to −3, the y
// axis from −2.5 to 8 and the x axis from −5 to 11, each where the
// projection puts it, meeting at the origin's pixel (260, 360).
void DrawAxes(Surface& surface);

// White pen, the whole picture white, then grid and axes.
void ClearSurface(Surface& surface);
