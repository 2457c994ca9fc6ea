// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/linear_maps.h"

#include <stdexcept>
#include "geometry/extended_twins.h"

#include <mpfr.h>

namespace {

// sin θ or cos θ in the extended format, correctly rounded to its 64 bits,
// then rounded to double as when it is stored: the same bits on every
// processor, with or without an extended format of its own.
double SineOrCosine(double theta, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t))
{
    // The input gets 53 bits so that theta enters unrounded, the result 64 so that the first
    // rounding is that of the extended format. The second rounding happens in mpfr_get_d. Asking
    // for 53 bits at once would round only once and could differ in the last bit.
    mpfr_t angle, result;
    mpfr_init2(angle, 53);
    mpfr_init2(result, 64);
    mpfr_set_d(angle, theta, MPFR_RNDN); // exact: a double has 53 bits
    function(result, angle, MPFR_RNDN);
    const double value = mpfr_get_d(result, MPFR_RNDN);
    // Both numbers own memory allocated by mpfr_init2, so each must be cleared once the double has
    // been taken out.
    mpfr_clear(angle);
    mpfr_clear(result);
    return value;
}

} // namespace

double SineOf(double theta)
{
    return SineOrCosine(theta, mpfr_sin);
}

double CosineOf(double theta)
{
    return SineOrCosine(theta, mpfr_cos);
}

double StretchFactor(const Extended& factor)
{
    return StoreAsDouble(factor);
}

// Multiplies before dividing: the degrees convert exactly, so rounding occurs in the product, in
// the quotient and in the final store. Dividing first would round 60/180 = 1/3 before π came in
// and could end in other bits.
template <class E>
double AngleToRadiansIn(std::int32_t degrees)
{
    // π is the extended value nearest to it, 3.14159265358979323851….
    const E product = E::FromInt(degrees) * E::Pi();
    return StoreAsDouble(product / E::FromInt(180));
}


double AngleToRadians(std::int32_t degrees)
{
    return AngleToRadiansIn<Extended>(degrees);
}

// The order follows the fields of Rotation, cosine first; swapping the two would still compile.
Rotation RotationFor(double theta)
{
    return {CosineOf(theta), SineOf(theta)};
}

namespace {

// One-letter names let the nine entries of a row below be read as a matrix, three at a time.
// RotateXAxis is I O O, O C M, O S C, so y' = c·y − s·z and z' = s·y + c·z.
constexpr Entry O = Entry::Zero, I = Entry::One, N = Entry::MinusOne, K = Entry::Factor, C = Entry::Cosine,
                S = Entry::Sine, M = Entry::MinusSine;

// A reflection in an axis negates the two other coordinates, one in a plane
// the coordinate that is not in the plane; stretches likewise multiply the
// coordinates away from their centre. In all three rotations −s stands
// above the diagonal: for a positive angle y turns towards z (about x), x
// towards y (about z) and x towards z (about y).
constexpr MapRecipe Recipes[] = {
    {MapKind::ReflectOrigin, MapInput::None, {N, O, O, O, N, O, O, O, N},
     MapFamily::Reflection, "ReflectOrigin", "Spiegelung am Ursprung"},
    {MapKind::ReflectXAxis, MapInput::None, {I, O, O, O, N, O, O, O, N},
     MapFamily::Reflection, "ReflectXAxis", "Spiegelung an der x-Achse"},
    {MapKind::ReflectYAxis, MapInput::None, {N, O, O, O, I, O, O, O, N},
     MapFamily::Reflection, "ReflectYAxis", "Spiegelung an der y-Achse"},
    {MapKind::ReflectZAxis, MapInput::None, {N, O, O, O, N, O, O, O, I},
     MapFamily::Reflection, "ReflectZAxis", "Spiegelung an der z-Achse"},
    {MapKind::ReflectXyPlane, MapInput::None, {I, O, O, O, I, O, O, O, N},
     MapFamily::Reflection, "ReflectXyPlane", "Spiegelung an der xy-Ebene"},
    {MapKind::ReflectYzPlane, MapInput::None, {N, O, O, O, I, O, O, O, I},
     MapFamily::Reflection, "ReflectYzPlane", "Spiegelung an der yz-Ebene"},
    {MapKind::ReflectXzPlane, MapInput::None, {I, O, O, O, N, O, O, O, I},
     MapFamily::Reflection, "ReflectXzPlane", "Spiegelung an der xz-Ebene"},
    {MapKind::StretchOrigin, MapInput::Factor, {K, O, O, O, K, O, O, O, K},
     MapFamily::Stretch, "StretchOrigin", "zentrische Streckung am Ursprung"},
    {MapKind::StretchXAxis, MapInput::Factor, {I, O, O, O, K, O, O, O, K},
     MapFamily::Stretch, "StretchXAxis", "Streckung an der x-Achse"},
    {MapKind::StretchYAxis, MapInput::Factor, {K, O, O, O, I, O, O, O, K},
     MapFamily::Stretch, "StretchYAxis", "Streckung an der y-Achse"},
    {MapKind::StretchZAxis, MapInput::Factor, {K, O, O, O, K, O, O, O, I},
     MapFamily::Stretch, "StretchZAxis", "Streckung an der z-Achse"},
    {MapKind::StretchXyPlane, MapInput::Factor, {I, O, O, O, I, O, O, O, K},
     MapFamily::Stretch, "StretchXyPlane", "Streckung an der xy-Ebene"},
    {MapKind::StretchYzPlane, MapInput::Factor, {K, O, O, O, I, O, O, O, I},
     MapFamily::Stretch, "StretchYzPlane", "Streckung an der yz-Ebene"},
    {MapKind::StretchXzPlane, MapInput::Factor, {I, O, O, O, K, O, O, O, I},
     MapFamily::Stretch, "StretchXzPlane", "Streckung an der xz-Ebene"},
    {MapKind::RotateXAxis, MapInput::Angle, {I, O, O, O, C, M, O, S, C},
     MapFamily::Rotation, "RotateXAxis", "Drehung um die x-Achse"},
    {MapKind::RotateYAxis, MapInput::Angle, {C, O, M, O, I, O, S, O, C},
     MapFamily::Rotation, "RotateYAxis", "Drehung um die y-Achse"},
    {MapKind::RotateZAxis, MapInput::Angle, {C, M, O, S, C, O, O, O, I},
     MapFamily::Rotation, "RotateZAxis", "Drehung um die z-Achse"},
};

} // namespace

// Searches the table by kind, so the order of its rows need not match the enum. The reference
// points into the constant table and stays valid for the whole run. A kind without a row throws
// instead of yielding some other map.
const MapRecipe& RecipeOf(MapKind kind)
{
    for (const MapRecipe& recipe : Recipes)
        if (recipe.kind == kind)
            return recipe;
    throw std::invalid_argument("no such map");
}

// A view of the constant table in the order its rows are written, without a copy.
std::span<const MapRecipe> MapRecipes()
{
    return Recipes;
}

// Fills in the recipe's nine entries one by one. RotateZAxis with cosine 0 and sine 1 gives the
// rows (0, −1, 0), (1, 0, 0), (0, 0, 1), which take the point (1, 0, 0) to (0, 1, 0). An argument
// that the recipe doesn't name is ignored, while one left out where it is named counts as 0.
MatrixArray MapMatrix(MapKind kind, double k, Rotation rotation)
{
    MatrixArray matrix{};
    const MapRecipe& recipe = RecipeOf(kind);
    for (int e = 0; e < 9; ++e) {
        switch (recipe.entries[e]) {
        case Entry::Zero: matrix[e] = 0.0; break;
        case Entry::One: matrix[e] = 1.0; break;
        case Entry::MinusOne: matrix[e] = -1.0; break;
        case Entry::Factor: matrix[e] = k; break;
        case Entry::Cosine: matrix[e] = rotation.cosine; break;
        case Entry::Sine: matrix[e] = rotation.sine; break;
        case Entry::MinusSine: matrix[e] = -rotation.sine; break;
        }
    }
    return matrix;
}

template <class E>
PointArray TransformedIn(const MatrixArray& m, const PointArray& points)
{
    // Starts without values; the loops below write all 30 elements, from PointIndex(1, 0) = 0 to
    // PointIndex(10, 2) = 29.
    PointArray result;
    for (int n = 1; n <= PointCount; ++n) {
        // All three old coordinates are read before any row is formed, because each row of the
        // matrix may need all of them.
        const E x = E::FromDouble(points[PointIndex(n, 0)]);
        const E y = E::FromDouble(points[PointIndex(n, 1)]);
        const E z = E::FromDouble(points[PointIndex(n, 2)]);
        for (int r = 0; r < 3; ++r)
            result[PointIndex(n, r)] = StoreAsDouble(RowSum(m, r, x, y, z));
    }
    return result;
}

// Works on its own copy of the points, so the caller's array stays as it was. Changing the copy in
// place is fine because each new coordinate depends only on its own old value, unlike in
// TransformedIn.
template <class E>
PointArray TranslatedIn(PointArray points, std::int32_t vx, std::int32_t vy, std::int32_t vz)
{
    const std::int32_t vector[3] = {vx, vy, vz};
    for (int n = 1; n <= PointCount; ++n)
        for (int c = 0; c < 3; ++c) {
            // For point 3 the three steps of c reach elements 6, 7 and 8, which receive vx, vy and
            // vz in turn.
            double& coordinate = points[PointIndex(n, c)];
            coordinate = StoreAsDouble(E::FromInt(vector[c]) + E::FromDouble(coordinate));
        }
    return points;
}

PointArray Transformed(const MatrixArray& m, const PointArray& points)
{
    return TransformedIn<Extended>(m, points);
}

PointArray Translated(const PointArray& points, std::int32_t vx, std::int32_t vy, std::int32_t vz)
{
    return TranslatedIn<Extended>(points, vx, vy, vz);
}

// The template bodies stand only in this .cpp, so callers that see just the declarations in
// extended_twins.h need these explicit instantiations to link. The macro must come after the
// definitions, and a further template defined here for such callers needs its own line in it.
#define RAUM_INSTANTIATE(E)                                                                  \
    template double AngleToRadiansIn<E>(std::int32_t);                                       \
    template PointArray TransformedIn<E>(const MatrixArray&, const PointArray&);             \
    template PointArray TranslatedIn<E>(PointArray, std::int32_t, std::int32_t, std::int32_t);
RAUM_INSTANTIATE(SoftExtended)
#if RAUM_HAVE_X87
RAUM_INSTANTIATE(X87Extended)
#endif
