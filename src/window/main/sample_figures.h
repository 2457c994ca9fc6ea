// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <vector>

#include "geometry/figure.h"

// A ready-made figure: the texts of the 30 start boxes (A x, A y, A z, B x,
// …) and its edges, by number, in the order in which they are checked.
struct SampleFigure {
    std::array<const char*, CoordinateCount> texts;
    std::vector<int> edges;
};

// The rectangle A B C D in the plane z = 1 and the apex E; F to J on E.
extern const SampleFigure XyPyramide;
// The triangles A B C (z = 1) and D E J (z = 5); F to I on J.
extern const SampleFigure Dreiecksprisma;
// The cube from (−2, −2, 0) to (4, 4, 6) with the corner (4, 4, 6) cut off
// by the triangle F G H.
extern const SampleFigure WuerfelEckeAb;
