// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "drawing/surface_types.h"

// The operations of a picture in the order they were made, kept small: a
// lesson adds a few dozen with every command and keeps them all for undo.
// Positions within 32 bits (all but lines running far off the picture) are
// stored as such, and each pen once.
class DisplayList {
public:
    std::size_t size() const { return operations_.size(); }
    DrawOp operator[](std::size_t index) const;
    void push_back(const DrawOp& op);
    // Keeps the first `count` operations.
    void truncate(std::size_t count);

private:
    struct Packed {
        std::int32_t x1, y1, x2, y2;
        std::uint32_t pen; // index into pens_
        DrawOp::Kind kind;
        bool wide; // the ends stand in wide_
    };
    std::uint32_t PenIndex(const Pen& pen);

    std::deque<Packed> operations_; // grows without moving what it holds
    std::vector<Pen> pens_;
    std::map<std::size_t, std::array<std::int64_t, 4>> wide_; // by index of the operation
};
