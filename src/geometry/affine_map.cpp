// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/affine_map.h"

#include "geometry/extended.h"
#include "geometry/extended_twins.h"

namespace {

using E = Extended;

// M(r,0)·u0 + M(r,1)·u1 + M(r,2)·u2, in the order a map command sums.
double Row(const MatrixArray& M, int r, double u0, double u1, double u2)
{
    return StoreAsDouble(RowSum(M, r, E::FromDouble(u0), E::FromDouble(u1), E::FromDouble(u2)));
}

} // namespace

AffineMap IdentityMap()
{
    return {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
}

AffineMap ThenMatrix(const AffineMap& first, const MatrixArray& M)
{
    // Column c of M · A is M times column c of A; M · b likewise.
    AffineMap result;
    // The new entries go into a separate result because each one needs a whole column of the first
    // map. For r = 1, c = 2, entry 5 is summed from entries 2, 5 and 8 of first.A.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            result.A[3 * r + c] = Row(M, r, first.A[c], first.A[3 + c], first.A[6 + c]);
        result.b[r] = Row(M, r, first.b[0], first.b[1], first.b[2]);
    }
    return result;
}

AffineMap ThenTranslation(const AffineMap& first, const std::array<std::int32_t, 3>& v)
{
    // The copy carries A over unchanged, since a shift made afterwards is not multiplied by it.
    AffineMap result = first;
    for (int r = 0; r < 3; ++r)
        result.b[r] = StoreAsDouble(E::FromInt(v[r]) + E::FromDouble(first.b[r]));
    return result;
}

// The template parameter hides the alias E above, so the sums run in the number type the caller
// names, while Row stays with Extended.
template <class E>
PointArray AffineTransformedIn(const AffineMap& map, const PointArray& points)
{
    PointArray result;
    for (int n = 1; n <= PointCount; ++n) {
        const E x = E::FromDouble(points[PointIndex(n, 0)]);
        const E y = E::FromDouble(points[PointIndex(n, 1)]);
        const E z = E::FromDouble(points[PointIndex(n, 2)]);
        for (int r = 0; r < 3; ++r)
            result[PointIndex(n, r)] = StoreAsDouble(RowSum(map.A, r, x, y, z) + E::FromDouble(map.b[r]));
    }
    return result;
}

// The template's body is visible only in this source file, so other files can link only to the
// types instantiated here.
template PointArray AffineTransformedIn<SoftExtended>(const AffineMap&, const PointArray&);
#if RAUM_HAVE_X87
template PointArray AffineTransformedIn<X87Extended>(const AffineMap&, const PointArray&);
#endif

PointArray AffineTransformed(const AffineMap& map, const PointArray& points)
{
    return AffineTransformedIn<Extended>(map, points);
}

AffineMap ThenAffine(const AffineMap& first, const AffineMap& then)
{
    AffineMap result = ThenMatrix(first, then.A);
    // ThenMatrix has already rounded M · b to double. Adding then.b to that would round twice, so
    // b is formed again from first.b. With first.b = (1, 2, 3), then.A the identity and then.b =
    // (10, 0, 0), it becomes (11, 2, 3).
    for (int r = 0; r < 3; ++r)
        result.b[r] = StoreAsDouble(RowSum(then.A, r, E::FromDouble(first.b[0]), E::FromDouble(first.b[1]), E::FromDouble(first.b[2])) +
                                    E::FromDouble(then.b[r]));
    return result;
}
