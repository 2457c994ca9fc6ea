// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <array>
#include <optional>
#include <vector>

#include "drawing/surface.h"
#include "geometry/figure.h"
#include "geometry/projection.h"

// A step's drawing on its way: the operations [from, to) that a step drew
// with its points at `at`, each end that stands at a point (a line's end
// on its pixel, a marker's box about it) moved by as much as that point
// moved to `now`. With `now` equal to `at` they are the step's own.
// `attachedOnly`: only what belongs to the points (the step's markers
// and edges, not a grid drawn anew with them), each with the points it
// stands on (−1 for an end at none).
//
// Two points may share a pixel without sharing a place (the apex of a
// pyramid seen straight behind a corner of its base), so an end is not
// told by its pixel alone: the step drew its markers A to J in this order
// and its lines in the order of the edge list, over the ticked `edges`,
// and an operation is matched to the next of these that stands exactly
// where it does. Only what matches none goes with the nearest point.
struct AttachedOp {
    DrawOp op;
    int first = -1;
    int second = -1;
};
using DrawnEdges = std::optional<std::array<bool, EdgeCount>>;
std::vector<DrawOp> MovedOperations(const Surface& picture, std::size_t from, std::size_t to, const ScreenPointArray& at,
                                    const ScreenPointArray& now, const DrawnEdges& edges);
std::vector<AttachedOp> AttachedOperations(const Surface& picture, std::size_t from, std::size_t to,
                                           const ScreenPointArray& at, const ScreenPointArray& now, bool attachedOnly,
                                           const DrawnEdges& edges);

// The frames of a motion in the picture's own pixels: the picture as it
// was before its operation `until`, and over it a figure on its way, drawn
// as the picture draws, so that the last frame is the picture the command
// drew, pixel for pixel.
class PixelFrames {
public:
    PixelFrames(const Surface& picture, std::size_t until);
    const QImage& Before() const { return before_; }
    QImage Frame(const std::vector<DrawOp>& over) const;

private:
    QImage before_;
};
