// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"

#include <array>
#include <optional>

// The composed map in words and in LaTeX, for the "Verlauf" window and its
// copy. Numbers with four decimals and the separator given, the minus sign
// as a minus, and never a negative zero.

// −0,2588 for −0.258819…; 0,0000 for −6·10^−17.
QString FourDecimals(double value, const QString& separator);

// The nine entries of A and the three of b as they are stated: exactly
// where the map is known exactly ("1", "−2/3", "√3/2"), else each on its own as
// the analysis writes a rounded number ("0,5", "≈ 0,8660").
std::array<QString, 12> ComposedEntries(const AffineMap& map, const std::optional<RationalMap>& exact,
                                        const std::optional<RootMap>& root, const QString& separator);

// The rows a screen reader reads one by one: the formula, the three rows of
// A, b, then det A and what it means for volumes and orientation.
QStringList ComposedRows(const std::array<QString, 12>& entries, const MapAnalysis& analysis, const QString& separator);

// A number as the window writes it ("−2/3", "≈ 0,8660", "√3/2",
// "(√6 + √2)/4", "4,7·10⁻¹¹", "2,5E-7") in LaTeX's math mode.
QString LatexNumberText(const QString& text);

// "det A = 7/4: Volumen × 7/4, Orientierung bleibt", or that the map is not
// invertible.
QString DeterminantRow(const MapAnalysis& analysis, const QString& separator);

// What the map is and leaves unchanged, a row each, in the words of a
// textbook: its type, its fixed points (Fixpunkt, Fixpunktgerade,
// Fixpunktebene), its Fixgeraden and Fixebenen, and the real eigenvalues of
// A with their eigenvectors.
QStringList AnalysisRows(const MapAnalysis& analysis, const QString& separator);

// A 3 × 3 matrix laid out as a class writes it, for a fixed-pitch font: three
// lines "[ a  b  c ]", each column right-aligned; the first line begins with
// `first`, the others with as many spaces.
QStringList MatrixLayout(const std::array<QString, 9>& entries, const QString& first = {});

// A row of the window as LaTeX text: what pdfLaTeX cannot read as it stands
// (−, ·, ≈, °, superscripts) in math mode, and its special characters
// escaped.
QString LatexText(const QString& plain);

// x⃗′ = A · x⃗ + b⃗ as displayed maths, A and b⃗ as pmatrix: on one line
// where it fits an A4 page, else A and b⃗ named and set below.
QString LatexAffineMap(const std::array<QString, 9>& matrix, const std::array<QString, 3>& vector);

// A step of the history as LaTeX: "3. heading" as a paragraph that wraps,
// then its matrix displayed (A = …), or with a vector the whole map.
QString LatexStep(int number, const QString& heading, const std::optional<std::array<QString, 9>>& matrix,
                  const std::optional<std::array<QString, 3>>& vector);

// Entries as the window writes them, as a LaTeX pmatrix.
QString LatexMatrix(const std::array<QString, 9>& entries);
QString LatexVector(const std::array<QString, 3>& entries);


// Where typed decimals round textbook numbers (0,3333 for 1/3) and the map
// they mean is another than the map as typed, that map: "bis auf die
// Rundung der Eingabe (1/3 für 0,3333): senkrechte Parallelprojektion auf
// …"; empty where the two are the same.
QString RoundedInputText(const MapAnalysis& asTyped, const RoundedInput& input, const QString& separator);

// What a typed map is, as its name in the history: "Eigene Abbildung:
// Scherung an …", "Eigene Abbildung: Parallelprojektion auf die xy-Ebene …".
// The map is taken as its entries were typed: decimals, fractions, roots.
QString TypedMapName(const AffineMap& map, const QString& separator);
