// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/colours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Encoded(double linear)
{
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::floor(c * 255)), 0, 255); // down: never lighter than meant
}

double Luminance(QRgb c)
{
    return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c));
}

} // namespace

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb LegibleOnWhite(QRgb colour)
{
    // 4.5 : 1 against white is a luminance of at most 1.05 / 4.5 − 0.05;
    // a little below, so that rounding to whole channels cannot miss it.
    constexpr double Target = 1.05 / 4.5 - 0.05 - 0.002;
    const double l = Luminance(colour);
    if (l <= Target)
        return qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    const double k = Target / l;
    return qRgb(Encoded(Linear(qRed(colour)) * k), Encoded(Linear(qGreen(colour)) * k), Encoded(Linear(qBlue(colour)) * k));
}
