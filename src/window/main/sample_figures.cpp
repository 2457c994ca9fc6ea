// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/sample_figures.h"

const SampleFigure XyPyramide = {
    {"0", "0", "1",  "3", "0", "1",  "3", "4", "1",  "0", "4", "1",  "1", "2", "5",
     "1", "2", "5",  "1", "2", "5",  "1", "2", "5",  "1", "2", "5",  "1", "2", "5"},
    // The sides of the rectangle and the four edges to the apex.
    {6, 7, 9, 15, 17, 23, 24, 30},
};

const SampleFigure Dreiecksprisma = {
    {"3", "3", "1",  "3", "5", "1",  "6", "4", "1",  "3", "3", "5",  "3", "5", "5",
     "6", "4", "5",  "6", "4", "5",  "6", "4", "5",  "6", "4", "5",  "6", "4", "5"},
    // The two triangles and the vertical edges A–D, B–E, C–J.
    {7, 8, 9, 15, 17, 18, 30, 25, 31},
};

const SampleFigure WuerfelEckeAb = {
    {"4", "-2", "0",  "4", "4", "0",  "-2", "4", "0",  "-2", "-2", "0",  "4", "-2", "6",
     "4", "2", "6",  "4", "4", "4",  "0", "4", "6",  "-2", "4", "6",  "-2", "-2", "6"},
    // The bottom square, the vertical edges, the pentagon E F H I J left of
    // the top face, and the sides F–G and G–H of the cut triangle.
    {6, 7, 9, 13, 17, 19, 24, 25, 31, 35, 38, 39, 42, 44, 45},
};
