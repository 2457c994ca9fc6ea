// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture's size, its pens and its operations: what the surface, its
// display list and the renderers share.

#include <QColor>

#include <cstdint>

inline constexpr int SurfaceSize = 600;

enum class PenStyle : std::uint8_t { Solid, Dot };

struct Pen {
    QRgb colour = 0xFF000000u; // black
    std::int32_t width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// One operation of the picture's display list: a drawing call with the pen
// it was made with, or the clearing of the whole picture.
struct DrawOp {
    enum class Kind : std::uint8_t { Clear, Line, Rectangle, Ellipse };
    std::int64_t x1, y1, x2, y2;
    Pen pen;
    Kind kind;
};
