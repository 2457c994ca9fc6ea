// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "geometry/affine_map.h"

// What a map x ↦ A · x + b leaves unchanged: its fixed points, the lines
// through the origin that A keeps (eigenvectors of its real eigenvalues),
// and for a rotation its axis and angle.
//
// The entries come from exact numbers (reflections, stretches) or from
// rounded ones (sines and cosines, typed decimals), so every test against
// zero uses a tolerance: a number whose size is below 10^−9 times the
// largest entry of A and b (at least 1) counts as zero. Results that are
// whole numbers or tenths within that tolerance are given exactly.

using Vector3 = std::array<double, 3>;

struct FixedPoints {
    enum class Kind { None, Point, Line, Plane, Everything };
    Kind kind = Kind::None;
    Vector3 point{};     // Point; on the Line; on the Plane
    Vector3 direction{}; // Line: its direction; Plane: its normal n, the plane n · x = n · point
};

// The solutions of (A − I) · x = −b.
FixedPoints FixedPointsOf(const AffineMap& map);

struct Eigenspace {
    double value;       // the real eigenvalue
    int dimension;      // 1: a line, 2: a plane, 3: every vector
    Vector3 vector{};   // a line's direction; a plane's normal
};

// The real eigenvalues of A, each once, from the smallest, with the space of
// their eigenvectors; directions scaled so that their largest entry is 1.
std::vector<Eigenspace> RealEigenspaces(const MatrixArray& A);

struct RotationPart {
    Vector3 axis;   // unit length; the angle turns counter-clockwise seen from its tip
    double degrees; // 0 < degrees ≤ 180
};

// A turns space about an axis through the origin (AᵀA = I, det A = 1, A ≠ I).
std::optional<RotationPart> RotationOf(const MatrixArray& A);
