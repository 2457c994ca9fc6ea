// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "geometry/affine_map.h"
#include "geometry/figure.h"
#include "geometry/linear_maps.h"
#include "words/step_words.h"

// What the window shows of the words (words/step_words.h): what a map does
// (the tooltips and accessible descriptions of the map commands) and what
// the picture shows (its accessible description). German, numbers with the
// separator given.

// The colour of edges, as a word: "grün", "blaugrün", "rot", "blau".
QString ColourName(const QColor& colour);

// What a map is, with the factor or angle filled in where it can be read,
// else the letter of the formula: "Drehung um die z-Achse um 15°".
QString MapHeading(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                   const QString& separator);
// "Verschiebung um den Vektor (1; 2; −3)", or (vx; vy; vz).
QString TranslationHeading(const std::optional<std::array<std::int32_t, 3>>& vector);

// The heading with the map's matrix (k, cos α and sin α where the box cannot
// be read): rich text for a tooltip, or plain text, row by row, for a
// screen reader.
struct MapText {
    QString tooltip;   // the heading and the matrix as a table
    QString plain;     // the heading and the matrix, row by row
};
// The words of a step (words/step_words.h) as the window shows them.
MapText ShownStep(const StepText& step);
MapText DescribeMap(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                    const QString& separator);

// The translation by a whole-number vector, or by (vx; vy; vz) where a box
// cannot be read.
MapText DescribeTranslation(const std::optional<std::array<std::int32_t, 3>>& vector);

// A number as the shortest text that reads back as the same double: 1,75,
// 0,9659258262890683, 1E300.
QString ShortestNumber(double value, const QString& separator);

// The picture's accessible description: what was drawn last, how many
// images of the figure lie on it since it was last cleared, and where the
// ten points are now, as the lower grid shows them.
QString DescribePicture(const QString& lastDrawn, int images, const PointArray& points, const QString& separator);
