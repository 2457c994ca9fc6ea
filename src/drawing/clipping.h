// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

// A piece of a line, its ends in extended precision.
struct RealSegment {
    long double x1, y1, x2, y2;
};

// The part of the segment from (x1, y1) to (x2, y2) inside the square
// [low, high]² (Liang–Barsky), in extended precision so that ends billions
// of pixels away still give the right direction; nothing where it misses.
inline std::optional<RealSegment> ClipToSquare(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                               long double low, long double high)
{
    const long double ax = x1, ay = y1;
    const long double dx = static_cast<long double>(x2) - ax;
    const long double dy = static_cast<long double>(y2) - ay;
    long double t0 = 0, t1 = 1;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {ax - low, high - ax, ay - low, high - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return RealSegment{ax + t0 * dx, ay + t0 * dy, ax + t1 * dx, ay + t1 * dy};
}
