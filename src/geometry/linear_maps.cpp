// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/linear_maps.h"
#include "geometry/extended_twins.h"

#include <mpfr.h>

namespace {

MatrixArray Diagonal(double x, double y, double z)
{
    return {x, 0.0, 0.0, 0.0, y, 0.0, 0.0, 0.0, z};
}

// sin θ or cos θ in the extended format, correctly rounded to its 64 bits,
// then rounded to double as when it is stored: the same bits on every
// processor, with or without an extended format of its own.
double SineOrCosine(double theta, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t))
{
    mpfr_t angle, result;
    mpfr_init2(angle, 53);
    mpfr_init2(result, 64);
    mpfr_set_d(angle, theta, MPFR_RNDN); // exact: a double has 53 bits
    function(result, angle, MPFR_RNDN);
    const double value = mpfr_get_d(result, MPFR_RNDN);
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

Rotation RotationFor(double theta)
{
    return {CosineOf(theta), SineOf(theta)};
}

MatrixArray MapMatrix(MapKind kind, double k, Rotation rotation)
{
    const double c = rotation.cosine;
    const double s = rotation.sine;
    switch (kind) {
    // A reflection in an axis negates the two other coordinates, one in a
    // plane the coordinate that is not in the plane.
    case MapKind::ReflectOrigin:  return Diagonal(-1.0, -1.0, -1.0);
    case MapKind::ReflectXAxis:   return Diagonal(1.0, -1.0, -1.0);
    case MapKind::ReflectYAxis:   return Diagonal(-1.0, 1.0, -1.0);
    case MapKind::ReflectZAxis:   return Diagonal(-1.0, -1.0, 1.0);
    case MapKind::ReflectXyPlane: return Diagonal(1.0, 1.0, -1.0);
    case MapKind::ReflectYzPlane: return Diagonal(-1.0, 1.0, 1.0);
    case MapKind::ReflectXzPlane: return Diagonal(1.0, -1.0, 1.0);
    // Stretches likewise multiply the coordinates away from their centre.
    case MapKind::StretchOrigin:  return Diagonal(k, k, k);
    case MapKind::StretchXAxis:   return Diagonal(1.0, k, k);
    case MapKind::StretchYAxis:   return Diagonal(k, 1.0, k);
    case MapKind::StretchZAxis:   return Diagonal(k, k, 1.0);
    case MapKind::StretchXyPlane: return Diagonal(1.0, 1.0, k);
    case MapKind::StretchYzPlane: return Diagonal(k, 1.0, 1.0);
    case MapKind::StretchXzPlane: return Diagonal(1.0, k, 1.0);
    // In all three rotations −s stands above the diagonal: for a positive
    // angle y turns towards z (about x), x towards y (about z) and x towards
    // z (about y).
    case MapKind::RotateXAxis: return {1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c};
    case MapKind::RotateYAxis: return {c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c};
    case MapKind::RotateZAxis: return {c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0};
    }
    return Diagonal(1.0, 1.0, 1.0);
}

template <class E>
PointArray TransformedIn(const MatrixArray& m, const PointArray& points)
{
    PointArray result;
    for (int n = 1; n <= PointCount; ++n) {
        const E x = E::FromDouble(points[PointIndex(n, 0)]);
        const E y = E::FromDouble(points[PointIndex(n, 1)]);
        const E z = E::FromDouble(points[PointIndex(n, 2)]);
        for (int r = 0; r < 3; ++r)
            result[PointIndex(n, r)] = StoreAsDouble(RowSum(m, r, x, y, z));
    }
    return result;
}

template <class E>
PointArray TranslatedIn(PointArray points, std::int32_t vx, std::int32_t vy, std::int32_t vz)
{
    const std::int32_t vector[3] = {vx, vy, vz};
    for (int n = 1; n <= PointCount; ++n)
        for (int c = 0; c < 3; ++c) {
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

#define RAUM_INSTANTIATE(E)                                                                  \
    template double AngleToRadiansIn<E>(std::int32_t);                                       \
    template PointArray TransformedIn<E>(const MatrixArray&, const PointArray&);             \
    template PointArray TranslatedIn<E>(PointArray, std::int32_t, std::int32_t, std::int32_t);
RAUM_INSTANTIATE(SoftExtended)
#if RAUM_HAVE_X87
RAUM_INSTANTIATE(X87Extended)
#endif
