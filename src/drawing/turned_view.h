// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineF>

#include <optional>
#include <vector>

#include "drawing/motion_frames.h"
#include "drawing/surface.h"
#include "geometry/figure.h"
#include "geometry/projection.h"
#include "geometry/view_turn.h"

// What a step drew, with its points in space: enough to draw it again seen
// from elsewhere.
struct StepInSpace {
    std::size_t from = 0, to = 0; // its operations in the display list
    ScreenPointArray at{};        // where it drew its points
    PointArray points{};          // where they are in space
    std::optional<QRgb> colour;   // its lines in this colour rather than their pens'
    DrawnEdges edges;             // the edges it drew its lines along
};

// The picture seen turned: the axes, and every
// step's markers and edges with its points where the turned view sees
// them, as operations of the picture's kind (so that they are drawn with
// the same pens), lines further from the eye lighter.
std::vector<DrawOp> TurnedOperations(const Surface& picture, const std::vector<StepInSpace>& steps, const ViewTurn& view);

// The grid of the xy-plane seen turned, in the picture's pixels: drawn
// with a thin pen of the screen, as dots or wide lines along slanting
// lines would cost a large screen many times more.
std::vector<QLineF> TurnedGrid(const ViewTurn& view);

// Where the turned view puts a point of space, in the picture's pixels.
ScreenPointArray TurnedPixels(const PointArray& points, const ViewTurn& view);
