// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "drawing/surface.h"

// How a pen marks the picture, written once for the pixels and for the
// drawing saved as SVG, which both read the same display list.

// The white brush: it fills every shape, paints the gaps of a dotted line,
// and clearing covers the picture with it.
inline constexpr QRgb BrushColour = 0xFFFFFFFFu;

// A dotted line is made of pieces of the pen's width along the line, counted
// from its start: a dot, then two gaps, again and again.
inline int PieceLength(const Pen& pen)
{
    return pen.width;
}
inline constexpr int PiecesPerPeriod = 3;
template <class Index>
bool IsDotPiece(Index piece)
{
    return piece % PiecesPerPeriod == 0;
}

// A line whose ends coincide is the square of the pen's width around its
// pixel, the upper bound open both ways: centres within −w/2 … w/2.
struct PixelSquare {
    std::int64_t left;
    std::int64_t top;
    int size;
};
inline PixelSquare PointSquare(std::int64_t x, std::int64_t y, const Pen& pen)
{
    const std::int64_t low = -(pen.width / 2);
    return {x + low, y + low, pen.width};
}

// What lies beyond this margin around the picture is cut off a one-pixel
// line (and off every line of the drawing) before it is drawn; the part that
// is left keeps the line's direction.
inline constexpr long double ClipLow = -32;
inline constexpr long double ClipHigh = SurfaceSize + 32;

// The box of a rectangle or an ellipse covers x1 … x2−1 and y1 … y2−1: its
// outline runs through the centres of its outermost pixels, so that a wide
// pen spreads evenly to both sides. A box wholly outside the reach of the
// picture draws nothing; one that reaches it is cut to that reach first.
inline constexpr std::int64_t BoxReachLow = -1024;
inline constexpr std::int64_t BoxReachHigh = SurfaceSize + 1024;
inline std::optional<QRectF> BoxOutline(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (x2 <= x1 || y2 <= y1)
        return std::nullopt;
    if (x2 < BoxReachLow || y2 < BoxReachLow || x1 > BoxReachHigh || y1 > BoxReachHigh)
        return std::nullopt;
    const auto cut = [](std::int64_t v) { return static_cast<int>(std::clamp(v, BoxReachLow, BoxReachHigh)); };
    return QRectF(cut(x1) + 0.5, cut(y1) + 0.5, cut(x2) - cut(x1) - 1, cut(y2) - cut(y1) - 1);
}
