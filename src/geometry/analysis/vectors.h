// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The vectors and 3 × 3 matrices of the analysis, for each of its kinds of
// numbers (fractions, doubles, numbers with square roots), and the one
// solver they share: Gauss–Jordan, exact where the numbers are.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace analysis {


template <class S>
using V3 = std::array<S, 3>;
template <class S>
using M3 = std::array<S, 9>; // row by row

template <class S>
struct Solution {
    bool consistent = false;
    V3<S> point{};            // one solution
    std::vector<V3<S>> null;  // a basis of the homogeneous solutions
};

template <class S>
S Dot(const V3<S>& u, const V3<S>& v)
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

template <class S>
V3<S> Cross(const V3<S>& u, const V3<S>& v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

template <class S>
V3<S> Scaled(const V3<S>& v, const S& f)
{
    return {v[0] * f, v[1] * f, v[2] * f};
}

template <class S>
V3<S> Minus(const V3<S>& u, const V3<S>& v)
{
    return {u[0] - v[0], u[1] - v[1], u[2] - v[2]};
}

template <class S>
V3<S> Times(const M3<S>& M, const V3<S>& v)
{
    V3<S> r;
    for (int i = 0; i < 3; ++i)
        r[i] = M[3 * i] * v[0] + M[3 * i + 1] * v[1] + M[3 * i + 2] * v[2];
    return r;
}

template <class S>
M3<S> Shifted(const M3<S>& A, const S& lambda)
{
    M3<S> M = A;
    for (int i = 0; i < 3; ++i)
        M[4 * i] = M[4 * i] - lambda;
    return M;
}

template <class S>
M3<S> Transposed(const M3<S>& A)
{
    M3<S> T;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            T[3 * c + r] = A[3 * r + c];
    return T;
}

inline double Norm(const V3<double>& v)
{
    return std::hypot(v[0], v[1], v[2]);
}

// The column of M that is largest, judged by its rounded size: for a matrix
// of rank 1 its image.
template <class F, class S>
V3<S> LargestColumn(const M3<S>& M)
{
    V3<S> x{};
    double largest = -1;
    for (int c = 0; c < 3; ++c) {
        const V3<S> column{M[c], M[3 + c], M[6 + c]};
        const double size = Norm({F::ToDouble(column[0]), F::ToDouble(column[1]), F::ToDouble(column[2])});
        if (size > largest) {
            largest = size;
            x = column;
        }
    }
    return x;
}

// The matrix whose first row is v and the others zero: one equation v · x.
template <class S>
M3<S> Row(const V3<S>& v, const S& zero)
{
    return {v[0], v[1], v[2], zero, zero, zero, zero, zero, zero};
}

// Gauss–Jordan elimination, exact: fractions or the root field.
template <class S>
Solution<S> GaussJordan(M3<S> M, V3<S> rhs)
{
    int rank = 0;
    std::array<int, 3> pivot{};
    for (int col = 0; col < 3 && rank < 3; ++col) {
        int best = -1;
        for (int r = rank; r < 3 && best < 0; ++r)
            if (!M[3 * r + col].IsZero())
                best = r;
        if (best < 0)
            continue;
        for (int c = 0; c < 3; ++c)
            std::swap(M[3 * rank + c], M[3 * best + c]);
        std::swap(rhs[rank], rhs[best]);
        // One division, then products: a quotient in the root field costs
        // several products.
        const S inverse = S(1) / M[3 * rank + col];
        for (int c = 0; c < 3; ++c)
            M[3 * rank + c] = M[3 * rank + c] * inverse;
        rhs[rank] = rhs[rank] * inverse;
        for (int r = 0; r < 3; ++r) {
            if (r == rank || M[3 * r + col].IsZero())
                continue;
            const S f = M[3 * r + col];
            for (int c = 0; c < 3; ++c)
                M[3 * r + c] = M[3 * r + c] - f * M[3 * rank + c];
            rhs[r] = rhs[r] - f * rhs[rank];
        }
        pivot[rank++] = col;
    }
    Solution<S> s;
    s.consistent = true;
    for (int r = rank; r < 3; ++r)
        s.consistent = s.consistent && rhs[r].IsZero();
    for (int r = 0; r < rank; ++r)
        s.point[pivot[r]] = rhs[r];
    for (int f = 0; f < 3; ++f) {
        if (std::find(pivot.begin(), pivot.begin() + rank, f) != pivot.begin() + rank)
            continue;
        V3<S> v{};
        v[f] = S(1);
        for (int r = 0; r < rank; ++r)
            v[pivot[r]] = -M[3 * r + f];
        s.null.push_back(v);
    }
    return s;
}

// det A.
template <class S>
S Determinant(const M3<S>& A)
{
    return A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6]) + A[2] * (A[3] * A[7] - A[4] * A[6]);
}

} // namespace analysis
