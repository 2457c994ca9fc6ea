// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What kind of map it is, from its eigenvalues and fixed points: a turn,
// a reflection, a stretch, a projection … with its parameters; and what an
// eigenvalue adds to the analysis.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/analysis/analyser.h"
#include "geometry/analysis/number_fields.h"
#include "geometry/map_analysis.h"

namespace analysis {

// The degrees as a Number: exact where cos is one of 0, ±1/2, ±1.
inline Number AngleNumber(const Rational& cosine, int sineSign)
{
    static const std::pair<Rational, long> known[] = {
        {Rational(1), 0}, {Rational(1) / Rational(2), 60}, {Rational(0), 90}, {Rational(-1) / Rational(2), 120}, {Rational(-1), 180}};
    for (const auto& [c, degrees] : known)
        if (cosine == c) {
            const long signedDegrees = degrees == 180 ? 180 : sineSign < 0 ? -degrees : degrees;
            return {static_cast<double>(signedDegrees), std::to_string(signedDegrees)};
        }
    return {};
}

inline Number AngleNumber(double, int) { return {}; }

// Exact where cos is that of a multiple of 15°.
inline Number AngleNumber(const Surd& cosine, int sineSign)
{
    for (long degrees = 0; degrees <= 180; degrees += 15)
        if (cosine == *Surd::CosineOfDegrees(static_cast<std::int32_t>(degrees))) {
            const long signedDegrees = degrees == 180 || degrees == 0 ? degrees : sineSign < 0 ? -degrees : degrees;
            return {static_cast<double>(signedDegrees), std::to_string(signedDegrees)};
        }
    return {};
}

template <class F>
void Classify(const Analyser<F>& a, const std::vector<typename F::S>& values,
              const std::vector<std::vector<V3<typename F::S>>>& spaces, const Solution<typename F::S>& fixedSolution,
              MapAnalysis& out)
{
    using S = typename F::S;
    const S zero = a.zero, one = a.one;
    MapClass& t = out.type;
    const auto spaceOf = [&](const S& lambda) -> const std::vector<V3<S>>* {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == lambda)
                return &spaces[i];
        return nullptr;
    };
    const S trace = a.A[0] + a.A[4] + a.A[8];
    // A = k·I.
    if (values.size() == 1 && spaces[0].size() == 3) {
        const S& k = values[0];
        if (F::Same(k, one, 1)) {
            t.type = F::ZeroVector(a.b, a.bSize) ? MapType::Identity : MapType::Translation;
            t.shift = a.ToVector(a.b);
        } else {
            // A = 0 sends every point to b: no stretch, whose factor is never 0.
            t.type = F::Is(k, 0) ? MapType::Constant : F::Same(k, -one, 1) ? MapType::PointReflection : MapType::CentralStretch;
            t.centre = a.ToVector(fixedSolution.point);
            t.factor = F::ToNumber(k);
        }
        return;
    }
    // AᵀA = c²·I: a congruence (c = 1) or a similarity.
    M3<S> ata{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                ata[3 * r + c] = ata[3 * r + c] + a.A[3 * k + r] * a.A[3 * k + c];
    const S c2 = (ata[0] + ata[4] + ata[8]) / F::Of(3);
    // Relative to c² itself: a similarity by 10⁻⁶ has AᵀA = 10⁻¹²·I, and
    // every matrix of entries that small is not one.
    bool conformal = out.invertible;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            conformal = conformal && F::Zero((ata[3 * r + c] - (r == c ? c2 : zero)) / c2, 0);
    const bool orthogonal = conformal && F::Same(c2, one, 1);
    const double det = out.determinant.value;
    const auto axisAngle = [&](const V3<S>& u, const M3<S>& R) {
        // R turns about u: trace 1 + 2 cos φ, and R − Rᵀ holds 2 sin φ · u / |u|.
        const V3<S> axis = F::Canonical(u);
        const S cosine = (R[0] + R[4] + R[8] - one) / F::Of(2);
        const V3<S> w{R[7] - R[5], R[2] - R[6], R[3] - R[1]};
        const S sineTimesLength = Dot(w, axis); // 2 sin φ · |axis|, same sign as sin φ
        const double sine = F::ToDouble(sineTimesLength) / (2 * std::sqrt(F::ToDouble(Dot(axis, axis))));
        const double degrees = std::atan2(sine, F::ToDouble(cosine)) * 180 / std::numbers::pi;
        Number angle = AngleNumber(cosine, F::Zero(sineTimesLength, 1) ? 0 : (F::ToDouble(sineTimesLength) < 0 ? -1 : 1));
        if (!angle.IsExact())
            angle = {degrees <= -180 ? 180.0 : degrees, {}};
        return std::pair{axis, angle};
    };
    if (orthogonal && det > 0) {
        const auto* E1 = spaceOf(one);
        if (E1 && E1->size() == 1) {
            const auto [u, angle] = axisAngle((*E1)[0], a.A);
            t.angle = angle;
            const V3<S> s = Scaled(u, Dot(a.b, u) / Dot(u, u));
            const auto* Em = spaceOf(-one);
            if (Em && Em->size() == 2)
                t.angle = {180, "180"};
            if (F::ZeroVector(s, a.bSize)) {
                t.type = Em && Em->size() == 2 ? MapType::HalfTurn : MapType::Rotation;
                t.axis = a.MakeLine(fixedSolution.point, u);
            } else {
                t.type = MapType::Screw;
                t.shift = a.ToVector(s);
                const V3<S> rest = Minus(a.b, s);
                const Solution<S> p = F::Solve(Shifted(a.A, one), {-rest[0], -rest[1], -rest[2]}, a.ColumnScale(one));
                t.axis = a.MakeLine(p.point, u);
            }
            return;
        }
    }
    if (orthogonal && det < 0) {
        const auto* Em = spaceOf(-one);
        const auto* E1 = spaceOf(one);
        if (Em && Em->size() == 1 && E1 && E1->size() == 2) {
            const V3<S>& n = (*Em)[0];
            const V3<S> bn = Scaled(n, Dot(a.b, n) / Dot(n, n));
            const V3<S> bp = Minus(a.b, bn);
            t.plane = a.MakePlaneWithD(n, Dot(n, a.b) / F::Of(2));
            if (F::ZeroVector(bp, a.bSize)) {
                t.type = MapType::Reflection;
            } else {
                t.type = MapType::GlideReflection;
                t.shift = a.ToVector(bp);
            }
            return;
        }
        if (Em && Em->size() == 1) {
            // A = −R with R a turn by ψ about u; reflecting in the plane at
            // right angles to u is −(the half turn), so A turns by ψ − 180°
            // and then reflects.
            M3<S> R;
            for (int i = 0; i < 9; ++i)
                R[i] = -a.A[i];
            auto [u, psi] = axisAngle((*Em)[0], R);
            double phi = psi.value - 180;
            if (phi <= -180)
                phi += 360;
            t.type = MapType::Rotoreflection;
            t.angle = psi.IsExact() ? Number{phi, std::to_string(static_cast<long>(phi))} : Number{phi, {}};
            t.centre = a.ToVector(fixedSolution.point);
            t.axis = a.MakeLine(fixedSolution.point, u);
            t.plane = a.MakePlane(u, fixedSolution.point);
            return;
        }
    }
    if (orthogonal) {
        t.type = MapType::Congruence;
        return;
    }
    const auto* E1 = spaceOf(one);
    const FixedPointSet::Kind fixedKind = out.fixed.kind;
    if (E1 && E1->size() == 2 && fixedKind == FixedPointSet::Kind::Plane) {
        // A = I + x·yᵀ: the points move along x; the third eigenvalue is the
        // trace less 2.
        const S k = trace - F::Of(2);
        const M3<S> AI = Shifted(a.A, one);
        const V3<S> x = LargestColumn<F>(AI);
        t.plane = out.fixed.plane;
        t.direction = F::Direction(F::Canonical(x));
        const V3<S> normal = Cross((*E1)[0], (*E1)[1]);
        if (F::Same(k, one, 1)) {
            // x ↦ x + (n·x − d) · s with s = (A − I) · n / (n·n).
            t.type = MapType::Shear;
            const V3<S> n = F::Canonical(normal);
            t.shift = a.ToVector(Scaled(Times(AI, n), one / Dot(n, n)));
            t.plane = a.MakePlane(n, fixedSolution.point);
        } else {
            t.type = F::Same(k, zero, 1) ? MapType::ProjectionOntoPlane : MapType::PlaneStretch;
            if (t.type == MapType::PlaneStretch)
                t.factor = F::ToNumber(k);
            t.perpendicular = F::ZeroVector(Cross(F::Canonical(x), F::Canonical(normal)), 1);
        }
        return;
    }
    if (E1 && E1->size() == 1 && fixedKind == FixedPointSet::Kind::Line) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (spaces[i].size() != 2)
                continue;
            const V3<S> m = Cross(spaces[i][0], spaces[i][1]);
            t.axis = out.fixed.line;
            t.direction = F::Direction(F::Canonical(m));
            t.type = F::Is(values[i], 0) ? MapType::ProjectionOntoLine : MapType::AxisStretch;
            if (t.type == MapType::AxisStretch)
                t.factor = F::ToNumber(values[i]);
            t.perpendicular = F::ZeroVector(Cross(F::Canonical(m), F::Canonical((*E1)[0])), 1);
            return;
        }
    }
    if (conformal) {
        t.type = MapType::Similarity;
        if constexpr (!std::is_same_v<S, double>) {
            if (const auto c = c2.SquareRoot()) {
                t.factor = F::ToNumber(*c);
                return;
            }
        }
        t.factor = {std::sqrt(F::ToDouble(c2)), {}};
        return;
    }
    t.type = MapType::Affine;
}

template <class F>
void AddEigenvalue(const Analyser<F>& a, const typename F::S& lambda, const std::vector<V3<typename F::S>>& E,
                   const Solution<typename F::S>& fixed, MapAnalysis& out, int multiplicity = 1)
{
    Eigenvalue e{F::ToNumber(lambda), {}, std::max(multiplicity, static_cast<int>(E.size()))};
    for (const auto& v : E)
        e.vectors.push_back(F::Direction(F::Canonical(v, a.ColumnScale(lambda))));
    out.eigenvalues.push_back(e);
    if (E.empty())
        return;
    if (!F::Is(lambda, 0))
        a.LinesOf(lambda, E, fixed, out.lines);
    std::vector<V3<typename F::S>> N = F::Solve(Shifted(Transposed(a.A), lambda), {a.zero, a.zero, a.zero},
                                               a.ColumnScale(lambda, true)).null;
    // A − λ·I and its transpose have the same rank. Judged by columns and by
    // rows, entries of very different sizes can make the tolerance disagree
    // with itself; then the Fixebenen of λ are not decided.
    if (N.size() != E.size()) {
        out.undecided.planes = true;
        return;
    }
    a.PlanesOf(lambda, N, fixed, out.planes);
}

} // namespace analysis
