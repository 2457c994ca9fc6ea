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

} // namespace

std::vector<AttachedOp> AttachedOperations(const Surface& picture, std::size_t from, std::size_t to,
                                           const ScreenPointArray& at, const ScreenPointArray& now, bool attachedOnly)
{
    std::vector<AttachedOp> moved;
    const DisplayList& operations = picture.Operations();
    to = std::min(to, operations.size());
    for (std::size_t i = from; i < to; ++i) {
        AttachedOp a{operations[i]};
        DrawOp& op = a.op;
        if (op.kind == DrawOp::Kind::Clear)
            continue;
        if (op.kind == DrawOp::Kind::Line) {
            if (const std::optional<int> n = PointAt(at, op.x1, op.y1)) {
                op.x1 += now[*n].column - at[*n].column;
                op.y1 += now[*n].row - at[*n].row;
                a.first = *n;
            }
            if (const std::optional<int> n = PointAt(at, op.x2, op.y2)) {
                op.x2 += now[*n].column - at[*n].column;
                op.y2 += now[*n].row - at[*n].row;
                a.second = *n;
            }
            if (attachedOnly && (a.first < 0 || a.second < 0))
                continue;
        } else if (const std::optional<int> n = PointAt(at, (op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2)) {
            // A marker's box moves as a whole with its point.
            const std::int64_t dx = now[*n].column - at[*n].column, dy = now[*n].row - at[*n].row;
            op.x1 += dx;
            op.x2 += dx;
            op.y1 += dy;
            op.y2 += dy;
            a.first = a.second = *n;
        } else if (attachedOnly) {
            continue;
        }
        moved.push_back(a);
    }
    return moved;
}

std::vector<DrawOp> MovedOperations(const Surface& picture, std::size_t from, std::size_t to, const ScreenPointArray& at,
                                    const ScreenPointArray& now)
{
    std::vector<DrawOp> moved;
    for (const AttachedOp& a : AttachedOperations(picture, from, to, at, now, false))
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
