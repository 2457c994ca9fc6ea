// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "geometry/affine_map.h"
#include "geometry/fixed_elements.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The German statements about maps, as plain text (what a screen reader
// reads and the copy holds) and as LaTeX: what the composed map is and
// leaves fixed, its entries as a class writes them, the copy of the
// history. UTF-8; numbers with the separator given, the minus sign as a
// minus, and never a negative zero.

// −0,2588 for −0.258819…; 0,0000 for −6·10^−17.
std::string FourDecimals(double value, const std::string& separator);

// The nine entries of A and the three of b as they are stated: exactly
// where the map is known exactly ("1", "−2/3", "√3/2"), else each on its own as
// the analysis writes a rounded number ("0,5", "≈ 0,8660").
std::array<std::string, 12> ComposedEntries(const AffineMap& map, const std::optional<RationalMap>& exact,
                                        const std::optional<RootMap>& root, const std::string& separator);

// The rows a screen reader reads one by one: the formula, the three rows of
// A, b, then det A and what it means for volumes and orientation.
std::vector<std::string> ComposedRows(const std::array<std::string, 12>& entries, const MapAnalysis& analysis, const std::string& separator);

// A number as the window writes it ("−2/3", "≈ 0,8660", "√3/2",
// "(√6 + √2)/4", "4,7·10⁻¹¹", "2,5E-7") in LaTeX's math mode.
std::string LatexNumberText(const std::string& text);

// "det A = 7/4: Volumen × 7/4, Orientierung bleibt", or that the map is not
// invertible.
std::string DeterminantRow(const MapAnalysis& analysis, const std::string& separator);

// What the map is and leaves unchanged, a row each, in the words of a
// textbook: its type, its fixed points (Fixpunkt, Fixpunktgerade,
// Fixpunktebene), its Fixgeraden and Fixebenen, and the real eigenvalues of
// A with their eigenvectors.
std::vector<std::string> AnalysisRows(const MapAnalysis& analysis, const std::string& separator);

// A 3 × 3 matrix laid out as a class writes it, for a fixed-pitch font: three
// lines "[ a  b  c ]", each column right-aligned; the first line begins with
// `first`, the others with as many spaces.
std::vector<std::string> MatrixLayout(const std::array<std::string, 9>& entries, const std::string& first = {});

// A row of the window as LaTeX text: what pdfLaTeX cannot read as it stands
// (−, ·, ≈, °, superscripts) in math mode, and its special characters
// escaped.
std::string LatexText(const std::string& plain);

// x⃗′ = A · x⃗ + b⃗ as displayed maths, A and b⃗ as pmatrix: on one line
// where it fits an A4 page, else A and b⃗ named and set below.
std::string LatexAffineMap(const std::array<std::string, 9>& matrix, const std::array<std::string, 3>& vector);

// A step of the history as LaTeX: "3. heading" as a paragraph that wraps,
// then its matrix displayed (A = …), or with a vector the whole map.
std::string LatexStep(int number, const std::string& heading, const std::optional<std::array<std::string, 9>>& matrix,
                  const std::optional<std::array<std::string, 3>>& vector);

// Entries as the window writes them, as a LaTeX pmatrix.
std::string LatexMatrix(const std::array<std::string, 9>& entries);
std::string LatexVector(const std::array<std::string, 3>& entries);


// Where typed decimals round textbook numbers (0,3333 for 1/3) and the map
// they mean is another than the map as typed, that map: "bis auf die
// Rundung der Eingabe (1/3 für 0,3333): senkrechte Parallelprojektion auf
// …"; empty where the two are the same.
std::string RoundedInputText(const MapAnalysis& asTyped, const RoundedInput& input, const std::string& separator);

// What a typed map is, as its name in the history: "Eigene Abbildung:
// Scherung an …", "Eigene Abbildung: Parallelprojektion auf die xy-Ebene …".
// The map is taken as its entries were typed: decimals, fractions, roots.
std::string TypedMapName(const AffineMap& map, const std::string& separator);

// What kind of fixed element: "Fixpunkt", "Drehachse", "Spiegelebene",
// "Eigenrichtung zu λ = 2".
std::string FixedElementKind(const FixedElement& element, const std::string& separator);
// The element as its legend names it, which one it is included:
// "Fixpunkt (1; 2; 0)", "Drehachse x⃗ = (1; 1; 0) + t · (0; 0; 1)",
// "Schraubachse z-Achse, Verschiebung um (0; 0; 1)", "Spiegelebene
// x − y = 0", "Eigenrichtung (1; 0; 0) zu λ = 2".
std::string FixedElementName(const FixedElement& element, const std::string& separator);

// The same for a screen reader, with where it lies and how it is drawn:
// "Drehachse, die z-Achse, um 90° nach der rechten Hand, als
// Strichpunktlinie mit Pfeil für den Drehsinn".
std::string FixedElementText(const FixedElement& element, const std::string& separator);
