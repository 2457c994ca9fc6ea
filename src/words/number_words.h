// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "geometry/map_analysis.h"

// The numbers of the analysis as text.

// A number as a class writes it, with a point and a hyphen-minus:
// exactly where it is known exactly ("250", "-1.75", "1/3"); otherwise the
// shortest decimal of at most six decimals within the tolerance ("15",
// "1.00001"), or failing that "≈ " and four decimals, more where four would
// end in 0 ("≈ 0.86603" tells that it is not 0,866), and "≈ 4.7·10⁻¹¹" for
// sizes that decimals cannot show. Never NaN, ∞ or −0.
std::string NumberText(const Number& number);

// The eigenvalues with the digits that tell apart neighbours which carry
// rounding and would otherwise read the same ("≈ 0,99999999986" and
// "≈ 1,00000000014"), up to what a double holds.
std::vector<Eigenvalue> ToldApart(std::vector<Eigenvalue> values);
