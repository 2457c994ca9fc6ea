// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/background.h"

#include "drawing/colours.h"
#include "geometry/projection.h"

// Draws the backdrop as straight strokes with the surface's one pen, whose settings persist
// between calls, so grid and axes each set width, style and colour before their first stroke.
void DrawGrid(Surface& surface)
{
    surface.SetPenWidth(1);
    surface.SetPenStyle(PenStyle::Dot);
    surface.SetPenColour(ClSilver);
    // The offsets run from 20 (i = 1) to 580 (i = 29); starting at 0 would put lines on the
    // border.
    for (int i = 1; i <= 29; ++i) {
        const int a = 20 * i;
        surface.MoveTo(a, 0);
        surface.LineTo(a, SurfaceSize);
        surface.MoveTo(0, a);
        surface.LineTo(SurfaceSize, a);
    }
}

void DrawAxes(Surface& surface)
{
    surface.SetPenStyle(PenStyle::Solid);
    surface.SetPenColour(ClMedGray);
    surface.SetPenWidth(3);
    struct Axis { double fromX, fromY, fromZ, toX, toY, toZ; };
    constexpr Axis axes[] = {
        {0, 0, 8.5, 0, 0, -3}, // z
        {0, -2.5, 0, 0, 8, 0}, // y
        {-5, 0, 0, 11, 0, 0},  // x
    };
    // Only the two ends are projected, and a straight stroke joins their pixels.
    for (const Axis& axis : axes) {
        const ScreenPoint from = Project(axis.fromX, axis.fromY, axis.fromZ);
        const ScreenPoint to = Project(axis.toX, axis.toY, axis.toZ);
        surface.MoveTo(from.column, from.row);
        surface.LineTo(to.column, to.row);
    }
}

void ClearSurface(Surface& surface)
{
    surface.SetPenColour(ClWhite);
    surface.Clear();
    // Clearing has to come before this, or it would wipe the lines; the axes follow so that their
    // thicker strokes lie over the grid's dots.
    DrawGrid(surface);
    DrawAxes(surface);
}
