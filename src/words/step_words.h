// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/affine_map.h"
#include "geometry/figure.h"
#include "geometry/linear_maps.h"

// What a step of the lesson is, in German words, UTF-8, numbers with the
// separator given: its heading with the factor or angle filled in, its
// matrix (or vector) entry by entry as a class writes them, and the same
// row by row for a screen reader. Also what the picture shows, for its
// accessible description.

struct StepText {
    std::string heading;  // "Drehung um die z-Achse um 15°, von der x- zur y-Achse"
    std::string plain;    // the heading and the matrix, row by row
    std::optional<std::array<std::string, 9>> matrix; // its entries, row by row
    std::optional<std::array<std::string, 3>> vector; // a typed map's b, its entries
    std::string formula;  // a translation's "Jeder Punkt P wird zu P + (1; 2; −3)."
};

// What a menu map is, with the factor or angle filled in where it can be
// read, else the letter of the formula: "Drehung um die z-Achse um 15°, von
// der x- zur y-Achse", "Streckung an der xy-Ebene mit dem Faktor k".
std::string StepHeading(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                        const std::string& separator);
// "Verschiebung um den Vektor (1; 2; −3)", or (vx; vy; vz).
std::string TranslationStepHeading(const std::optional<std::array<std::int32_t, 3>>& vector);

// A menu map with its matrix: the factor and the angle's cosine and sine
// where they are known (exact for multiples of 15°: "√3/2"; else "≈ 0,9848"),
// else their names (k, cos α).
StepText DescribeMenuStep(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                          const std::string& separator);
StepText DescribeTranslationStep(const std::optional<std::array<std::int32_t, 3>>& vector);
// A map typed in with "Eigene Abbildung …": named by what it is, its entries
// as typed (a fraction or a root as such, a decimal in its shortest form).
StepText DescribeTypedStep(const AffineMap& map, const std::string& separator);

// "(1; −2/3; √2)".
std::string VectorText(const std::array<std::string, 3>& entries);

// A number as the shortest text that reads back as the same double: 1,75,
// 0,9659258262890683, 1E300.
std::string ShortestNumber(double value, const std::string& separator);

// The picture's accessible description: what was drawn last, how many
// images of the figure lie on it since it was last cleared, and where the
// ten points are now, as the lower grid shows them.
std::string DescribePicture(const std::string& lastDrawn, int images, const PointArray& points, const std::string& separator);
