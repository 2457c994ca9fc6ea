// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "geometry/figure.h"

// The oblique parallel projection onto the 600 × 600 drawing: y runs to the
// right, z up, and x diagonally to the lower left.
//
//   column = 260 + round(−20·x + 40·y + 0·z)
//   row    = 360 − round(−20·x +  0·y + 40·z)
//
// The sums are formed in extended precision and rounded once, to the nearest
// integer with ties to even. Positions keep their true value as 64-bit
// integers, so a point far away stays far off the drawing.

struct ScreenPoint {
    std::int64_t column;
    std::int64_t row;
    friend constexpr bool operator==(ScreenPoint, ScreenPoint) = default;
};

using ScreenPointArray = std::array<ScreenPoint, PointCount>;

inline constexpr std::int64_t OriginColumn = 260;
inline constexpr std::int64_t OriginRow = 360;

// Raises EInvalidOp when a rounded sum lies outside the signed 64-bit range.
ScreenPoint Project(double x, double y, double z);
// All ten points, or none: the first that cannot be projected raises
// EInvalidOp.
ScreenPointArray ProjectAll(const PointArray& points);
