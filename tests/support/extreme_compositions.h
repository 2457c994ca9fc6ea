// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Compositions at the edges of what the window accepts, read from a stream
// of choices (a seeded generator in the property test, the fuzzer's bytes in
// the fuzz target): up to six steps, each
//   - a map of the menu with a factor ±m·10^e (e from −15 to 15, m one of a
//     few mantissas, 0 and ±1,00001 among them) and a turn by any whole
//     number of degrees,
//   - a tiny translation along an axis, 10⁻¹² … 10⁻³, typed (a screw stays a
//     screw),
//   - a whole-number translation,
//   - or a typed map of 16-digit decimals, as a teacher pastes them: thirds,
//     sixths and sevenths written to 16 digits, and small integers.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry/errors.h"
#include "support/composed_maps.h"

// next(n) gives a choice in [0, n).
template <class Next>
ComposedMaps ExtremeComposition(Next next)
{
    static constexpr double mantissas[] = {1, 2.5, 7, 1.00001, 0.999999, 3, 0};
    ComposedMaps c;
    const int steps = 1 + next(6);
    for (int s = 0; s < steps; ++s) {
        switch (next(5)) {
        case 0:
        case 1: {
            const auto kind = static_cast<MapKind>(next(17));
            const double factor = (next(2) ? -1 : 1) * mantissas[next(7)] * std::pow(10.0, next(31) - 15);
            std::optional<int> degrees;
            if (kind >= MapKind::RotateXAxis)
                degrees = next(721) - 360;
            c.Menu(kind, factor, degrees);
            break;
        }
        case 2: {
            AffineMap m = IdentityMap();
            m.b[next(3)] = (next(2) ? -1 : 1) * std::pow(10.0, -3 - next(10));
            c.Typed(m);
            break;
        }
        case 3:
            c.Translate({next(11) - 5, next(11) - 5, next(11) - 5});
            break;
        default: {
            AffineMap m;
            static constexpr int denominators[] = {1, 2, 3, 6, 7};
            for (double* x : {&m.A[0], &m.A[1], &m.A[2], &m.A[3], &m.A[4], &m.A[5], &m.A[6], &m.A[7], &m.A[8], &m.b[0], &m.b[1], &m.b[2]}) {
                // Written to 16 significant digits and read back, as pasted.
                char text[40];
                std::snprintf(text, sizeof text, "%.16g", static_cast<double>(next(61) - 30) / denominators[next(5)]);
                *x = std::strtod(text, nullptr);
            }
            c.Typed(m);
            break;
        }
        }
    }
    return c;
}
