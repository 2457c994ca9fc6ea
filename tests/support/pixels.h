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

// The colours of the points A to J as the window's layout lists them: clAqua,
// clLime, clRed, clBlue, clYellow, clFuchsia, clTeal, for H the light blue of
// an active title bar's gradient, clBlack, clMoneyGreen.
inline const Colour PointColourTable[10] = {
    {0, 255, 255}, {0, 255, 0},   {255, 0, 0},     {0, 0, 255}, {255, 255, 0},
    {255, 0, 255}, {0, 128, 128}, {185, 209, 234}, {0, 0, 0},   {192, 220, 192},
};

inline Colour ExpectedPointColour(int pointNumber)
{
    return PointColourTable[pointNumber - 1];
}
