// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>

#include <ostream>

#include "drawing/surface.h"

// Pixel colours print as RGB triples on failure.
struct Colour {
    int r, g, b;
    friend bool operator==(Colour, Colour) = default;
};

inline Colour ColourOf(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

inline Colour PixelAt(const QImage& image, int x, int y)
{
    return ColourOf(QColor(image.pixel(x, y)));
}

inline void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline const Colour White{255, 255, 255};
inline const Colour Silver{192, 192, 192};
inline const Colour MedGray{160, 160, 164};
