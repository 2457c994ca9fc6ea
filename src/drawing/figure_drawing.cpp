// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/figure_drawing.h"

#include "drawing/colours.h"

// Draws a figure's points and edges onto a surface from their projected pixel positions. Neither
// function puts the pen back, so lines drawn after the markers need their colour set first.
void DrawMarkers(Surface& surface, const ScreenPointArray& positions)
{
    for (int n = 1; n <= PointCount; ++n) {
        surface.SetPenColour(PointColour(n));
        const ScreenPoint p = positions[n - 1];
        surface.Ellipse(p.column - 2, p.row - 2, p.column + 2, p.row + 2);
    }
}

void DrawEdgeLines(Surface& surface, const ScreenPointArray& positions,
                   const std::array<bool, EdgeCount>& checked)
{
    for (int k = 1; k <= EdgeCount; ++k) {
        if (!checked[k - 1])
            continue;
        const Edge edge = EdgeList[k - 1];
        // Edges name their points from 1, while positions are indexed from 0.
        const ScreenPoint from = positions[edge.from - 1];
        const ScreenPoint to = positions[edge.to - 1];
        surface.MoveTo(from.column, from.row);
        surface.LineTo(to.column, to.row);
    }
}
