// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/background.h"

void DrawGrid(Surface& surface)
{
    surface.SetPenWidth(1);
    surface.SetPenStyle(PenStyle::Dot);
    surface.SetPenColour(ClSilver);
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
    // z from 8.5 down to −3, y from −2.5 to 8, x from −5 to 11: each where
    // the projection puts that axis.
    surface.MoveTo(260, 20);
    surface.LineTo(260, 480);
    surface.MoveTo(160, 360);
    surface.LineTo(580, 360);
    surface.MoveTo(360, 260);
    surface.LineTo(40, 580);
}

void ClearSurface(Surface& surface)
{
    surface.SetPenColour(Qt::white);
    surface.Rectangle(0, 0, SurfaceSize, SurfaceSize);
    DrawGrid(surface);
    DrawAxes(surface);
}
