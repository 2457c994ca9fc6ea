// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The analysis itself, written once for every kind of number: the fixed
// points, the Fixgeraden and Fixebenen of an eigenvalue, and the lines and
// planes they make.

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/analysis/number_fields.h"
#include "geometry/analysis/vectors.h"
#include "geometry/map_analysis.h"

namespace analysis {

template <class F>
struct Analyser {
    using S = typename F::S;

    M3<S> A;
    V3<S> b;
    V3<double> columnNorm; // |A · e_j|, from the map's doubles
    V3<double> rowNorm;    // |e_jᵀ · A|
    double bSize;          // |b|
    S zero = F::Of(0), one = F::Of(1);

    V3<double> ColumnScale(const S& lambda, bool transposed = false) const
    {
        // No column counts as smaller than the tolerance times the largest:
        // λ itself carries the rounding of the whole matrix.
        const V3<double>& n = transposed ? rowNorm : columnNorm;
        const double l = F::Size(lambda) + RoundingLevel * std::max({n[0], n[1], n[2]});
        return {n[0] + l, n[1] + l, n[2] + l};
    }

    Solution<S> Kernel(const S& lambda) const
    {
        return F::Solve(Shifted(A, lambda), {zero, zero, zero}, ColumnScale(lambda));
    }
    int Rank(const S& lambda) const { return 3 - static_cast<int>(Kernel(lambda).null.size()); }

    // The point of p + span(basis) nearest to the origin.
    V3<S> Nearest(V3<S> p, std::vector<V3<S>> basis) const
    {
        for (std::size_t i = 0; i < basis.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                basis[i] = Minus(basis[i], Scaled(basis[j], Dot(basis[i], basis[j]) / Dot(basis[j], basis[j])));
        for (const V3<S>& e : basis)
            p = Minus(p, Scaled(e, Dot(p, e) / Dot(e, e)));
        return p;
    }

    Vector ToVector(const V3<S>& v) const
    {
        const V3<S> s = F::Snap(v, columnNorm, std::max(1.0, bSize));
        return {F::ToNumber(s[0]), F::ToNumber(s[1]), F::ToNumber(s[2])};
    }
    Line MakeLine(const V3<S>& p, const V3<S>& u) const
    {
        const V3<S> d = F::Canonical(u, ColumnScale(one));
        return {ToVector(Nearest(p, {d})), F::Direction(d)};
    }
    Plane MakePlane(const V3<S>& n, const V3<S>& p) const
    {
        const V3<S> c = F::Canonical(n);
        // d is measured along c: judged by what A does along c, against the
        // size of the point's image.
        const double length = std::sqrt(F::ToDouble(Dot(c, c)));
        double weight = 0, reach = std::max(1.0, bSize);
        for (int j = 0; j < 3; ++j) {
            weight += F::Size(c[j]) * columnNorm[j] / length;
            reach += F::Size(p[j]) * (1 + columnNorm[j]);
        }
        const S d = Dot(c, p);
        return {F::Direction(c), F::ToNumber(F::Snap(F::ToDouble(d) / length, weight, reach) == 0 ? zero : d)};
    }

    // f(p) − p.
    V3<S> Moved(const V3<S>& p) const
    {
        const V3<S> ap = Times(A, p);
        return {ap[0] - p[0] + b[0], ap[1] - p[1] + b[1], ap[2] - p[2] + b[2]};
    }

    FixedPointSet Fixed(Solution<S>& s) const
    {
        s = F::Solve(Shifted(A, one), {-b[0], -b[1], -b[2]}, ColumnScale(one));
        FixedPointSet fixed;
        if (!s.consistent)
            return fixed;
        switch (s.null.size()) {
        case 0:
            fixed.kind = FixedPointSet::Kind::Point;
            fixed.point = ToVector(s.point);
            break;
        case 1:
            fixed.kind = FixedPointSet::Kind::Line;
            fixed.line = MakeLine(s.point, s.null[0]);
            break;
        case 2:
            fixed.kind = FixedPointSet::Kind::Plane;
            fixed.plane = MakePlane(Cross(s.null[0], s.null[1]), s.point);
            break;
        default:
            fixed.kind = FixedPointSet::Kind::Everything;
            break;
        }
        return fixed;
    }

    // The Fixgeraden whose direction is an eigenvector of λ ≠ 0, with E the
    // eigenvectors of λ. A line p + t·u with A·u = λ·u is mapped onto itself
    // exactly when f(p) − p is a multiple of u.
    void LinesOf(const S& lambda, const std::vector<V3<S>>& E, const Solution<S>& fixed,
                 std::vector<LineFamily>& lines) const
    {
        const bool isOne = F::Is(lambda, 1);
        const FixedPointSet::Kind kind = !fixed.consistent ? FixedPointSet::Kind::None
                                         : fixed.null.empty() ? FixedPointSet::Kind::Point
                                         : fixed.null.size() == 1 ? FixedPointSet::Kind::Line
                                                                  : FixedPointSet::Kind::Plane;
        if (E.size() == 3) {
            if (!isOne)
                lines.push_back({LineFamily::Kind::Through, {}, {}, ToVector(fixed.point), {}});
            else if (F::ZeroVector(b, bSize))
                lines.push_back({LineFamily::Kind::Every, {}, {}, {}, {}});
            else
                lines.push_back({LineFamily::Kind::ParallelTo, {}, F::Direction(F::Canonical(b)), {}, {}});
            return;
        }
        if (E.size() == 1) {
            // f(p) − p parallel to u: Q · (A − I) · p = −Q · b, with Q the
            // projection along u onto the plane at right angles to it.
            const V3<S>& u = E[0];
            M3<S> Q;
            if constexpr (std::is_same_v<S, double>) {
                const S inverse = one / Dot(u, u);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        Q[3 * r + c] = (r == c ? one : zero) - u[r] * u[c] * inverse;
            } else {
                // Exactly, u × w = 0 says the same without a quotient.
                Q = {zero, -u[2], u[1], u[2], zero, -u[0], -u[1], u[0], zero};
            }
            M3<S> M{};
            const M3<S> AI = Shifted(A, one);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    M[3 * r + c] = Q[3 * r] * AI[c] + Q[3 * r + 1] * AI[3 + c] + Q[3 * r + 2] * AI[6 + c];
            const V3<S> qb = Times(Q, b);
            const Solution<S> s = F::Solve(M, {-qb[0], -qb[1], -qb[2]}, ColumnScale(one));
            if (!s.consistent || s.null.empty())
                return;
            const Vector direction = F::Direction(F::Canonical(u, ColumnScale(lambda)));
            if (s.null.size() == 1) {
                lines.push_back({LineFamily::Kind::Single, MakeLine(s.point, u), {}, {}, {}});
            } else if (s.null.size() == 2) {
                lines.push_back({LineFamily::Kind::ParallelInPlane, {}, direction, {},
                                 MakePlane(Cross(s.null[0], s.null[1]), s.point)});
            } else {
                lines.push_back({LineFamily::Kind::ParallelTo, {}, direction, {}, {}});
            }
            return;
        }
        // A plane E of eigenvectors, normal m. Through a fixed point, every
        // direction of E gives a Fixgerade.
        const V3<S> m = Cross(E[0], E[1]);
        if (kind == FixedPointSet::Kind::Point)
            lines.push_back({LineFamily::Kind::ThroughInPlane, {}, {}, ToVector(fixed.point), MakePlane(m, fixed.point)});
        else if (kind == FixedPointSet::Kind::Line && !isOne)
            lines.push_back({LineFamily::Kind::MeetingLine, MakeLine(fixed.point, fixed.null[0]), F::Direction(F::Canonical(m)), {}, {}});
        else if (kind == FixedPointSet::Kind::Plane)
            lines.push_back({LineFamily::Kind::InPlane, {}, {}, {}, MakePlane(Cross(fixed.null[0], fixed.null[1]), fixed.point)});
        if (!isOne)
            return; // otherwise every such line passes through a fixed point
        // Eigenvalue 1 on a plane E: through a point P that is not fixed, the
        // line through P and f(P) when f(P) − P lies in E, i.e. m · (f(P) − P) = 0.
        const M3<S> AI = Shifted(A, one);
        V3<S> row{};
        for (int c = 0; c < 3; ++c)
            row[c] = m[0] * AI[c] + m[1] * AI[3 + c] + m[2] * AI[6 + c];
        const Solution<S> t = F::Solve(Row(row, zero), {-Dot(m, b), zero, zero}, ColumnScale(one));
        if (!t.consistent)
            return;
        if (t.null.size() == 2) {
            // f(P) − P is the same for every P of this plane.
            const V3<S> c = Moved(t.point);
            if (!F::ZeroVector(c, bSize))
                lines.push_back({LineFamily::Kind::ParallelInPlane, {}, F::Direction(F::Canonical(c)), {},
                                 MakePlane(row, t.point)});
        } else if (t.null.size() == 3) {
            if (kind != FixedPointSet::Kind::None) {
                // A − I has rank 1 and b lies in its image: every point moves
                // along that one direction.
                lines.push_back({LineFamily::Kind::ParallelTo, {}, F::Direction(F::Canonical(LargestColumn<F>(AI))), {}, {}});
            } else {
                lines.push_back({LineFamily::Kind::Joins, {}, {}, {}, std::nullopt});
            }
        }
    }

    // The Fixebenen n · x = d whose normal is an eigenvector of Aᵀ for μ, N
    // those eigenvectors: f maps the plane onto n · x = μ·d + n · b, which is
    // the plane itself when d·(1 − μ) = n · b (and, for μ = 0, A keeps the
    // plane's directions apart).
    void PlanesOf(const S& mu, const std::vector<V3<S>>& N, const Solution<S>& fixed,
                  std::vector<PlaneFamily>& planes) const
    {
        const bool isOne = F::Is(mu, 1);
        // A singular A flattens every plane that holds its kernel's direction
        // onto a line; one of rank 1 or 0 flattens them all.
        const Solution<S> kernel = Kernel(zero);
        if (kernel.null.size() > 1)
            return;
        const auto keepsPlane = [&](const V3<S>& n) {
            return kernel.null.empty() ||
                   !F::Zero(Dot(n, F::Canonical(kernel.null[0])), std::sqrt(F::ToDouble(Dot(n, n))));
        };
        const auto add = [&](const PlaneFamily& family, const V3<S>* normal) {
            if (normal ? keepsPlane(*normal) : kernel.null.empty())
                planes.push_back(family);
        };
        if (F::Is(mu, 0)) {
            if (N.size() == 1)
                add({PlaneFamily::Kind::Single, MakePlaneWithD(N[0], Dot(N[0], b)), {}, {}, {}}, &N[0]);
            return;
        }
        if (N.size() == 3) {
            if (!isOne)
                add({PlaneFamily::Kind::Through, {}, {}, {}, ToVector(fixed.point)}, nullptr);
            else if (F::ZeroVector(b, bSize))
                add({PlaneFamily::Kind::Every, {}, {}, {}, {}}, nullptr);
            else
                add({PlaneFamily::Kind::ContainingDirection, {}, F::Direction(F::Canonical(b)), {}, {}}, nullptr);
            return;
        }
        if (N.size() == 1) {
            const V3<S>& n = N[0];
            if (!isOne)
                add({PlaneFamily::Kind::Single, MakePlaneWithD(n, Dot(n, b) / (one - mu)), {}, {}, {}}, &n);
            else if (F::Zero(Dot(n, b), std::sqrt(F::ToDouble(Dot(n, n))) * std::max(1.0, bSize)))
                add({PlaneFamily::Kind::Parallel, {}, F::Direction(F::Canonical(n)), {}, {}}, &n);
            return;
        }
        const V3<S> u = Cross(N[0], N[1]);
        if (!isOne) {
            const S d0 = Dot(N[0], b) / (one - mu), d1 = Dot(N[1], b) / (one - mu);
            const M3<S> M{N[0][0], N[0][1], N[0][2], N[1][0], N[1][1], N[1][2], zero, zero, zero};
            const Solution<S> q = F::Solve(M, {d0, d1, zero}, {1, 1, 1});
            add({PlaneFamily::Kind::ContainingLine, {}, {}, MakeLine(q.point, u), {}}, nullptr);
            return;
        }
        const S b0 = Dot(N[0], b), b1 = Dot(N[1], b);
        const double scale = std::max(1.0, bSize);
        if (F::Zero(b0, scale * std::sqrt(F::ToDouble(Dot(N[0], N[0])))) && F::Zero(b1, scale * std::sqrt(F::ToDouble(Dot(N[1], N[1])))))
            add({PlaneFamily::Kind::ContainingDirection, {}, F::Direction(F::Canonical(u)), {}, {}}, nullptr);
        else {
            const V3<S> n = Minus(Scaled(N[0], b1), Scaled(N[1], b0));
            add({PlaneFamily::Kind::Parallel, {}, F::Direction(F::Canonical(n)), {}, {}}, &n);
        }
    }

    Plane MakePlaneWithD(const V3<S>& n, const S& d) const
    {
        // n · x = d: a point of it is d · n / (n · n).
        return MakePlane(n, Scaled(n, d / Dot(n, n)));
    }
};

} // namespace analysis
