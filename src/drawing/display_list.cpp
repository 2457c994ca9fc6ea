// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/display_list.h"

#include <algorithm>
#include <limits>

namespace {

// Stores drawing operations in a compact form and rebuilds a full DrawOp when one is read.
// push_back checks whether all four coordinates fit 32 bits; if one does not, all four go to wide_
// under the operation's index and the packed record only carries the flag. Pens are shared by
// index, and truncate leaves them in place, so the indices in the operations that remain stay
// valid.
bool Fits(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

DrawOp DisplayList::operator[](std::size_t index) const
{
    const Packed& p = operations_[index];
    if (p.wide) {
        const std::array<std::int64_t, 4>& at = wide_.at(index);
        return {at[0], at[1], at[2], at[3], pens_[p.pen], p.kind};
    }
    return {p.x1, p.y1, p.x2, p.y2, pens_[p.pen], p.kind};
}

std::uint32_t DisplayList::PenIndex(const Pen& pen)
{
    // A lesson uses a handful of pens, the last one most often.
    if (!operations_.empty() && pens_[operations_.back().pen] == pen)
        return operations_.back().pen;
    const auto found = std::find(pens_.begin(), pens_.end(), pen);
    if (found != pens_.end())
        return static_cast<std::uint32_t>(found - pens_.begin());
    pens_.push_back(pen);
    return static_cast<std::uint32_t>(pens_.size() - 1);
}

void DisplayList::push_back(const DrawOp& op)
{
    const bool wide = !(Fits(op.x1) && Fits(op.y1) && Fits(op.x2) && Fits(op.y2));
    const std::uint32_t pen = PenIndex(op.pen);
    if (wide) {
        // The size before the append is the index the new operation will get, so this entry has to
        // be written before the record is pushed.
        wide_[operations_.size()] = {op.x1, op.y1, op.x2, op.y2};
        operations_.push_back({0, 0, 0, 0, pen, op.kind, true});
        return;
    }
    operations_.push_back({static_cast<std::int32_t>(op.x1), static_cast<std::int32_t>(op.y1),
                           static_cast<std::int32_t>(op.x2), static_cast<std::int32_t>(op.y2), pen, op.kind, false});
}

void DisplayList::truncate(std::size_t count)
{
    if (count >= operations_.size())
        return;
    operations_.resize(count);
    wide_.erase(wide_.lower_bound(count), wide_.end());
}
