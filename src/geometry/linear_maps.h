// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <span>
#include <cstdint>

#include "geometry/extended.h"
#include "geometry/figure.h"

// Every reflection, stretch and rotation is a 3 × 3 matrix acting on the
// points as column vectors: image = Matrix · P. Entry (r, c) is element
// 3·r + c; row r produces result coordinate r.
using MatrixArray = std::array<double, 9>;

enum class MapKind {
    ReflectOrigin,
    ReflectXAxis,
    ReflectYAxis,
    ReflectZAxis,
    ReflectXyPlane,
    ReflectYzPlane,
    ReflectXzPlane,
    StretchOrigin,
    StretchXAxis,
    StretchYAxis,
    StretchZAxis,
    StretchXyPlane,
    StretchYzPlane,
    StretchXzPlane,
    RotateXAxis,
    RotateYAxis,
    RotateZAxis,
};

struct Rotation {
    double cosine;
    double sine;
};

// The stretch factor as read (extended) becomes the double written into the
// matrix; a factor beyond the double range raises EOverflow.
double StretchFactor(const Extended& factor);

// θ = a·π/180 with the product and quotient in extended precision, rounded to
// double once; then cos θ and sin θ, each correctly rounded to the extended
// format and from there to double.
double AngleToRadians(std::int32_t degrees);
Rotation RotationFor(double theta);
double SineOf(double theta);
double CosineOf(double theta);

// What a fixed map reads before it builds its matrix.
enum class MapInput { None, Factor, Angle };

// What an entry of a fixed map's matrix is: a number, the factor k, or the
// cosine or sine of the angle.
enum class Entry { Zero, One, MinusOne, Factor, Cosine, Sine, MinusSine };

// Which family a fixed map belongs to; its images' edges share a colour.
enum class MapFamily { Reflection, Stretch, Rotation };

// The catalogue of the fixed maps: what each reads, its matrix as entries
// row by row, its family, its name in the lessons' files and what it is in
// words. A new fixed map is a kind and a row here (and its place in the
// window's menu).
struct MapRecipe {
    MapKind kind;
    MapInput input;
    std::array<Entry, 9> entries;
    MapFamily family;
    const char* key;  // in a lesson file: "ReflectXAxis"; never changes
    const char* name; // UTF-8: "Spiegelung an der x-Achse"
};
const MapRecipe& RecipeOf(MapKind kind);
std::span<const MapRecipe> MapRecipes();

// The matrix of a map. Reflections use neither argument, stretches the
// factor, rotations the cosine and sine.
MatrixArray MapMatrix(MapKind kind, double factor = 0.0, Rotation rotation = {});

// Row r of M times (u0, u1, u2): M(r,0)·u0 + M(r,1)·u1 + M(r,2)·u2, the
// products and sums in extended precision and in this order, as every map
// forms a coordinate. The one place where a map's row sum is written: the
// maps of the menu, the typed maps and the composition of maps all form it
// here, and so give the same bits.
template <class E>
E RowSum(const MatrixArray& M, int r, const E& u0, const E& u1, const E& u2)
{
    E t = E::FromDouble(M[3 * r]) * u0;
    t = t + E::FromDouble(M[3 * r + 1]) * u1;
    return t + E::FromDouble(M[3 * r + 2]) * u2;
}

// Matrix · P for every point, each sum formed in extended precision as
// M(r,0)·x + M(r,1)·y + M(r,2)·z and rounded to double once. Raises
// EOverflow at the first result beyond the double range.
PointArray Transformed(const MatrixArray& matrix, const PointArray& points);

// The points moved by the whole-number vector, x then y then z, each sum in
// extended precision. Cannot fail.
PointArray Translated(const PointArray& points, std::int32_t vx, std::int32_t vy, std::int32_t vz);
