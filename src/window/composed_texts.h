// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"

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

// The lines as one align* block that compiles where it is pasted (amsmath),
// one line each, aligned at the left.
QString LatexBlock(const QStringList& lines);

// x' = A · x + b with both as pmatrix, from ComposedEntries.
QString ComposedLatex(const std::array<QString, 12>& entries);

// Entries as the window writes them, as a LaTeX pmatrix.
QString LatexMatrix(const std::array<QString, 9>& entries);
QString LatexVector(const std::array<QString, 3>& entries);


// What a typed map is, as its name in the history: "Eigene Abbildung:
// Scherung an …", "Eigene Abbildung: Parallelprojektion auf die xy-Ebene …".
// The map is taken as its entries were typed: decimals, fractions, roots.
QString TypedMapName(const AffineMap& map, const QString& separator);
