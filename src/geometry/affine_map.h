// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "geometry/linear_maps.h"

// An affine map x ↦ A · x + b: what a sequence of maps of the menu does at
// once. Entry (r, c) of A is element 3·r + c, as for every matrix here.
struct AffineMap {
    MatrixArray A;
    std::array<double, 3> b;
    friend bool operator==(const AffineMap&, const AffineMap&) = default;
};

// x ↦ x.
AffineMap IdentityMap();

// The map `first`, then M: x ↦ M · (A · x + b) = (M · A) · x + M · b. Each
// entry is a sum M(r,0)·u0 + M(r,1)·u1 + M(r,2)·u2 formed in extended
// precision and rounded to double once, as a map command forms the new
// coordinates of a point. Raises EOverflow beyond the double range.
AffineMap ThenMatrix(const AffineMap& first, const MatrixArray& M);

// The map `first`, then the translation by v: A stays, b + v, each sum in
// extended precision as the translation forms it.
AffineMap ThenTranslation(const AffineMap& first, const std::array<std::int32_t, 3>& v);

// The map `first`, then x ↦ M · x + v: (M · A) · x + (M · b + v), the last
// sum of each row of M · b + v formed with the others in extended
// precision, as AffineTransformed forms a point.
AffineMap ThenAffine(const AffineMap& first, const AffineMap& then);

// A · P + b for every point, each coordinate the sum
// A(r,0)·x + A(r,1)·y + A(r,2)·z + b(r) formed in extended precision and
// rounded to double once. Raises EOverflow at the first result beyond the
// double range; no point changes then.
PointArray AffineTransformed(const AffineMap& map, const PointArray& points);
