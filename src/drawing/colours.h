// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include <array>

#include "geometry/figure.h"

// Every colour of the picture, by the names the program's commands use.

inline constexpr QColor ClWhite{255, 255, 255};  // clearing, the brush, a dotted line's gaps
inline constexpr QColor ClSilver{192, 192, 192}; // the grid
inline constexpr QColor ClMedGray{160, 160, 164}; // the axes

// Edges, by the command that draws them.
inline constexpr QColor ClBlue{0, 0, 255};  // "Randvektoren zeichnen"
inline constexpr QColor ClRed{255, 0, 0};   // the translation
inline constexpr QColor ClLime{0, 255, 0};  // reflections
inline constexpr QColor ClTeal{0, 128, 128}; // stretches and rotations
inline constexpr QColor ClPurple{128, 0, 128}; // "Eigene Abbildung …": any affine map

// The colour of each point A to J, also of its letter in the window. H
// stands for the desktop's colour at the end of an active title bar's
// gradient; the desktops this program runs on have no such colour, so it
// is that gradient's usual light blue.
inline constexpr std::array<QColor, PointCount> PointColours = {{
    {0, 255, 255},   // A clAqua
    {0, 255, 0},     // B clLime
    {255, 0, 0},     // C clRed
    {0, 0, 255},     // D clBlue
    {255, 255, 0},   // E clYellow
    {255, 0, 255},   // F clFuchsia
    {0, 128, 128},   // G clTeal
    {185, 209, 234}, // H clGradientActiveCaption
    {0, 0, 0},       // I clBlack
    {192, 220, 192}, // J clMoneyGreen
}};

// The colour of point n (1 to 10).
inline QColor PointColour(int pointNumber)
{
    return PointColours[pointNumber - 1];
}

// The contrast of two colours as the guidelines for the web measure it,
// from 1 : 1 to 21 : 1; text wants 4.5 : 1 against what is around it.
double Contrast(QRgb a, QRgb b);

// The colour darkened, hue kept, until it reaches 4.5 : 1 against white
// (names stand on a white halo): the reflections' lime becomes a green
// that reads on paper and on a projector. A colour that reaches it stays.
QRgb LegibleOnWhite(QRgb colour);
