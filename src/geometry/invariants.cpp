// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/invariants.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using L = long double;
using Augmented = std::array<std::array<L, 4>, 3>; // three rows: coefficients | right-hand side

// The tolerance below which a number counts as zero, for a map whose
// largest entry has this size.
L Tolerance(L largest)
{
    return 1e-9L * std::max<L>(1, largest);
}

L Largest(const MatrixArray& A, const Vector3& b = {})
{
    L largest = 0;
    for (const double v : A)
        largest = std::max<L>(largest, std::fabs(v));
    for (const double v : b)
        largest = std::max<L>(largest, std::fabs(v));
    return largest;
}

// A result as a double; one within the tolerance of a number with at most
// four decimals becomes that number, so that what the entries make exact
// comes out exact.
double Clean(L v, L tolerance)
{
    const L rounded = std::round(v * 10000) / 10000;
    return static_cast<double>(std::fabs(v - rounded) <= tolerance ? rounded + 0.0L : v);
}

struct Echelon {
    Augmented rows;
    int rank = 0;
    std::array<int, 3> pivot{}; // the column of each pivot row
};

// The reduced row echelon form, by Gaussian elimination with the largest
// pivot in each column; what is below the tolerance counts as zero.
Echelon Reduce(Augmented m, L tolerance)
{
    Echelon e;
    for (int col = 0; col < 3 && e.rank < 3; ++col) {
        int best = -1;
        L size = tolerance;
        for (int r = e.rank; r < 3; ++r)
            if (std::fabs(m[r][col]) > size) {
                size = std::fabs(m[r][col]);
                best = r;
            }
        if (best < 0)
            continue;
        std::swap(m[e.rank], m[best]);
        const L p = m[e.rank][col];
        for (L& v : m[e.rank])
            v /= p;
        for (int r = 0; r < 3; ++r) {
            if (r == e.rank)
                continue;
            const L f = m[r][col];
            for (int c = 0; c < 4; ++c)
                m[r][c] -= f * m[e.rank][c];
        }
        e.pivot[e.rank++] = col;
    }
    for (auto& row : m)
        for (L& v : row)
            if (std::fabs(v) <= tolerance)
                v = 0;
    e.rows = m;
    return e;
}

Augmented Shifted(const MatrixArray& A, L lambda, const Vector3& rhs)
{
    Augmented m{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m[r][c] = A[3 * r + c] - (r == c ? lambda : 0);
        m[r][3] = rhs[r];
    }
    return m;
}

// The column that has no pivot, for a matrix of rank 2.
int FreeColumn(const Echelon& e)
{
    for (int c = 0; c < 3; ++c)
        if (c != e.pivot[0] && c != e.pivot[1])
            return c;
    return 2;
}

// Scaled so that its largest entry is 1 (and so its first one that is not
// zero is positive), then cleaned.
Vector3 Direction(std::array<L, 3> v, L tolerance)
{
    L largest = 0;
    for (const L x : v)
        if (std::fabs(x) > std::fabs(largest))
            largest = x;
    Vector3 result{};
    for (int i = 0; i < 3; ++i)
        result[i] = Clean(v[i] / largest, tolerance);
    return result;
}

L Cubic(L c2, L c1, L c0, L x)
{
    return ((x + c2) * x + c1) * x + c0;
}

} // namespace

FixedPoints FixedPointsOf(const AffineMap& map)
{
    const L tolerance = Tolerance(Largest(map.A, map.b));
    const Echelon e = Reduce(Shifted(map.A, 1, {-map.b[0], -map.b[1], -map.b[2]}), tolerance);
    for (int r = e.rank; r < 3; ++r)
        if (e.rows[r][3] != 0)
            return {}; // (A − I) · x = −b has no solution
    FixedPoints fixed;
    // A solution: the pivot variables from the right-hand side, the free ones 0.
    std::array<L, 3> point{};
    for (int r = 0; r < e.rank; ++r)
        point[e.pivot[r]] = e.rows[r][3];
    for (int i = 0; i < 3; ++i)
        fixed.point[i] = Clean(point[i], tolerance);
    switch (e.rank) {
    case 3:
        fixed.kind = FixedPoints::Kind::Point;
        break;
    case 2: {
        const int f = FreeColumn(e);
        std::array<L, 3> d{};
        d[f] = 1;
        for (int r = 0; r < 2; ++r)
            d[e.pivot[r]] = -e.rows[r][f];
        fixed.kind = FixedPoints::Kind::Line;
        fixed.direction = Direction(d, tolerance);
        break;
    }
    case 1:
        fixed.kind = FixedPoints::Kind::Plane;
        fixed.direction = Direction({e.rows[0][0], e.rows[0][1], e.rows[0][2]}, tolerance);
        break;
    default:
        fixed.kind = FixedPoints::Kind::Everything;
        break;
    }
    return fixed;
}

std::vector<Eigenspace> RealEigenspaces(const MatrixArray& A)
{
    const L tolerance = Tolerance(Largest(A));
    const auto a = [&](int r, int c) -> L { return A[3 * r + c]; };
    // λ³ + c2·λ² + c1·λ + c0, the characteristic polynomial det(λI − A).
    const L c2 = -(a(0, 0) + a(1, 1) + a(2, 2));
    const L c1 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0) + a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0) +
                 a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const L c0 = -(a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                   a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)));
    // One real root by bisection between bounds of all roots, then the
    // two others from the quadratic that is left.
    L low = -(1 + std::max({std::fabs(c2), std::fabs(c1), std::fabs(c0)})), high = -low;
    for (int i = 0; i < 200; ++i) {
        const L mid = (low + high) / 2;
        (Cubic(c2, c1, c0, mid) < 0 ? low : high) = mid;
    }
    const L first = (low + high) / 2;
    const L q1 = c2 + first, q0 = c1 + first * q1;
    std::vector<L> roots{first};
    const L discriminant = q1 * q1 - 4 * q0;
    const L squareTolerance = std::sqrt(tolerance) * std::max<L>(1, std::fabs(q1));
    if (discriminant >= -squareTolerance * squareTolerance) {
        const L w = std::sqrt(std::max<L>(discriminant, 0));
        roots.push_back((-q1 - w) / 2);
        roots.push_back((-q1 + w) / 2);
    }
    // Eigenvalues of a rounded matrix are known to about the square root of
    // the tolerance where they are double; nearer than that, they are one.
    const L rootTolerance = std::sqrt(tolerance);
    std::sort(roots.begin(), roots.end());
    std::vector<Eigenspace> spaces;
    for (const L root : roots) {
        const double value = Clean(root, rootTolerance);
        if (!spaces.empty() && std::fabs(spaces.back().value - value) <= rootTolerance)
            continue;
        const Echelon e = Reduce(Shifted(A, value, {}), rootTolerance);
        Eigenspace space{value, 3 - e.rank, {}};
        if (e.rank == 2) {
            const int f = FreeColumn(e);
            std::array<L, 3> d{};
            d[f] = 1;
            for (int r = 0; r < 2; ++r)
                d[e.pivot[r]] = -e.rows[r][f];
            space.vector = Direction(d, tolerance);
        } else if (e.rank == 1) {
            space.vector = Direction({e.rows[0][0], e.rows[0][1], e.rows[0][2]}, tolerance);
        } else if (e.rank == 3) {
            continue; // not an eigenvalue after all
        }
        spaces.push_back(space);
    }
    return spaces;
}

std::optional<RotationPart> RotationOf(const MatrixArray& A)
{
    const L tolerance = Tolerance(Largest(A));
    L offIdentity = 0, offOrthogonal = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            offIdentity = std::max<L>(offIdentity, std::fabs(A[3 * r + c] - (r == c ? 1 : 0)));
            L dot = 0; // (Aᵀ A)(r, c): columns r and c
            for (int k = 0; k < 3; ++k)
                dot += static_cast<L>(A[3 * k + r]) * A[3 * k + c];
            offOrthogonal = std::max<L>(offOrthogonal, std::fabs(dot - (r == c ? 1 : 0)));
        }
    if (offOrthogonal > tolerance || offIdentity <= tolerance || Determinant(A) < 0)
        return std::nullopt;
    // A − Aᵀ holds 2·sin θ times the axis; the trace is 1 + 2·cos θ.
    const std::array<L, 3> w{static_cast<L>(A[7]) - A[5], static_cast<L>(A[2]) - A[6], static_cast<L>(A[3]) - A[1]};
    const L twiceSine = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    const L cosine = (static_cast<L>(A[0]) + A[4] + A[8] - 1) / 2;
    RotationPart rotation{};
    rotation.degrees = Clean(std::atan2(twiceSine / 2, cosine) * 180 / 3.14159265358979323846264338327950288L, tolerance);
    if (twiceSine > tolerance) {
        for (int i = 0; i < 3; ++i)
            rotation.axis[i] = Clean(w[i] / twiceSine, tolerance);
        return rotation;
    }
    // A half turn: the axis is what stays, the eigenvectors of 1.
    for (const Eigenspace& space : RealEigenspaces(A))
        if (space.value == 1 && space.dimension == 1) {
            const Vector3 v = space.vector;
            const L length = std::sqrt(static_cast<L>(v[0]) * v[0] + static_cast<L>(v[1]) * v[1] + static_cast<L>(v[2]) * v[2]);
            for (int i = 0; i < 3; ++i)
                rotation.axis[i] = Clean(v[i] / length, tolerance);
            rotation.degrees = 180;
            return rotation;
        }
    return std::nullopt;
}
