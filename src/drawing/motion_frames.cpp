// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/motion_frames.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// How far from a point's pixel an end still belongs to it: a marker's box
// reaches two pixels, a ring drawn wider a few more.
constexpr std::int64_t Reach = 4;

// The point whose pixel the end stands on or nearest to, within Reach.
std::optional<int> PointAt(const ScreenPointArray& at, std::int64_t x, std::int64_t y)
{
    std::optional<int> nearest;
    std::int64_t best = Reach + 1;
    for (int n = 0; n < PointCount; ++n) {
        const std::int64_t dx = x - at[n].column, dy = y - at[n].row;
        if (dx < -Reach || dx > Reach || dy < -Reach || dy > Reach)
            continue;
        const std::int64_t distance = std::max(std::llabs(dx), std::llabs(dy));
        if (distance < best) {
            best = distance;
            nearest = n;
        }
    }
    return nearest;
}

// The next marker from `next` on whose box is exactly the operation's.
std::optional<int> NextMarkerAt(const DrawOp& op, const ScreenPointArray& at, int& next)
{
    if (op.kind != DrawOp::Kind::Ellipse)
        return std::nullopt;
    for (int n = next; n < PointCount; ++n)
        if (op.x1 == at[n].column - 2 && op.y1 == at[n].row - 2 && op.x2 == at[n].column + 2 && op.y2 == at[n].row + 2) {
            next = n + 1;
            return n;
        }
    return std::nullopt;
}

// The next ticked edge from `next` on that runs exactly where the line does.
std::optional<Edge> NextEdgeAt(const DrawOp& op, const ScreenPointArray& at, const DrawnEdges& edges, int& next)
{
    if (!edges)
        return std::nullopt;
    for (int k = next; k < EdgeCount; ++k) {
        const Edge edge = EdgeList[k];
        const ScreenPoint p = at[edge.from - 1], q = at[edge.to - 1];
        if ((*edges)[k] && op.x1 == p.column && op.y1 == p.row && op.x2 == q.column && op.y2 == q.row) {
            next = k + 1;
            return edge;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<AttachedOp> AttachedOperations(const Surface& picture, std::size_t from, std::size_t to,
                                           const ScreenPointArray& at, const ScreenPointArray& now, bool attachedOnly,
                                           const DrawnEdges& edges)
{
    std::vector<AttachedOp> moved;
    const DisplayList& operations = picture.Operations();
    to = std::min(to, operations.size());
    const auto shift = [&](std::int64_t& x, std::int64_t& y, int n) {
        x += now[n].column - at[n].column;
        y += now[n].row - at[n].row;
    };
    int nextMarker = 0; // the markers A to J, in the order drawn
    int nextEdge = 0;   // the ticked edges, in the order of the list
    for (std::size_t i = from; i < to; ++i) {
        AttachedOp a{operations[i]};
        DrawOp& op = a.op;
        if (op.kind == DrawOp::Kind::Clear)
            continue;
        if (op.kind == DrawOp::Kind::Line) {
            if (const std::optional<Edge> edge = NextEdgeAt(op, at, edges, nextEdge)) {
                a.first = edge->from - 1;
                a.second = edge->to - 1;
            } else {
                a.first = PointAt(at, op.x1, op.y1).value_or(-1);
                a.second = PointAt(at, op.x2, op.y2).value_or(-1);
            }
            if (a.first >= 0)
                shift(op.x1, op.y1, a.first);
            if (a.second >= 0)
                shift(op.x2, op.y2, a.second);
            if (attachedOnly && (a.first < 0 || a.second < 0))
                continue;
        } else if (std::optional<int> n = NextMarkerAt(op, at, nextMarker);
                   n || (n = PointAt(at, (op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2))) {
            // A marker's box moves as a whole with its point.
            shift(op.x1, op.y1, *n);
            shift(op.x2, op.y2, *n);
            a.first = a.second = *n;
        } else if (attachedOnly) {
            continue;
        }
        moved.push_back(a);
    }
    return moved;
}

std::vector<DrawOp> MovedOperations(const Surface& picture, std::size_t from, std::size_t to, const ScreenPointArray& at,
                                    const ScreenPointArray& now, const DrawnEdges& edges)
{
    std::vector<DrawOp> moved;
    for (const AttachedOp& a : AttachedOperations(picture, from, to, at, now, false, edges))
        moved.push_back(a.op);
    return moved;
}

PixelFrames::PixelFrames(const Surface& picture, std::size_t until)
{
    Surface before;
    std::vector<DrawOp> operations;
    const DisplayList& list = picture.Operations();
    for (std::size_t i = picture.FirstShown(); i < std::min(until, list.size()); ++i)
        operations.push_back(list[i]);
    before.Reapply(operations, {});
    before_ = before.Image();
}

QImage PixelFrames::Frame(const std::vector<DrawOp>& over) const
{
    Surface frame(before_);
    frame.Reapply(over, {});
    return frame.Image();
}
