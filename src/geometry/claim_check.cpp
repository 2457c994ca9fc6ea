// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/claim_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// In long double: its rounding (10⁻¹⁹ of the terms) is far below the
// tolerance that is checked (10⁻⁹ of the same terms).

namespace {

using R = long double;
using P = std::array<R, 3>;

P Of(const Vector& v) { return {v[0].value, v[1].value, v[2].value}; }
R Dot(const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
R Length(const P& v) { return std::sqrt(Dot(v, v)); }
P Plus(const P& a, const P& b, R t = 1) { return {a[0] + t * b[0], a[1] + t * b[1], a[2] + t * b[2]}; }
P Times(const P& v, R t) { return {v[0] * t, v[1] * t, v[2] * t}; }
P Cross(const P& u, const P& v) { return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}; }
bool Finite(const P& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The part of v at right angles to u.
P Rejection(const P& v, const P& u) { return Plus(v, u, -Dot(v, u) / Dot(u, u)); }

// Unit vectors at right angles to n (n ≠ 0) and to each other.
std::pair<P, P> Across(const P& n)
{
    const P a = std::fabs(n[0]) <= std::fabs(n[1]) && std::fabs(n[0]) <= std::fabs(n[2]) ? P{1, 0, 0}
                : std::fabs(n[1]) <= std::fabs(n[2])                                   ? P{0, 1, 0}
                                                                                       : P{0, 0, 1};
    P e1 = Cross(n, a);
    e1 = Times(e1, 1 / Length(e1));
    P e2 = Cross(n, e1);
    return {e1, Times(e2, 1 / Length(e2))};
}

struct Map {
    std::array<R, 9> A;
    P b;
    P column; // |A · e_j|
    R bScale; // max(1, |b|)

    explicit Map(const AffineMap& m)
    {
        for (int i = 0; i < 9; ++i)
            A[i] = m.A[i];
        b = {m.b[0], m.b[1], m.b[2]};
        for (int j = 0; j < 3; ++j)
            column[j] = Length({A[j], A[3 + j], A[6 + j]});
        bScale = std::max<R>(1, Length(b));
    }
    P Linear(const P& v) const
    {
        return {A[0] * v[0] + A[1] * v[1] + A[2] * v[2], A[3] * v[0] + A[4] * v[1] + A[5] * v[2],
                A[6] * v[0] + A[7] * v[1] + A[8] * v[2]};
    }
    P Apply(const P& p) const { return Plus(Linear(p), b); }
    // Row by row, the sizes of the terms of A · v: Σ_j |a_ij| · |v_j|.
    P Terms(const P& v) const
    {
        P t;
        for (int i = 0; i < 3; ++i)
            t[i] = std::fabs(A[3 * i]) * std::fabs(v[0]) + std::fabs(A[3 * i + 1]) * std::fabs(v[1]) +
                   std::fabs(A[3 * i + 2]) * std::fabs(v[2]);
        return t;
    }
    // The terms of f(p) − p: those of A · p, b and p.
    P PointTerms(const P& p) const
    {
        P t = Terms(p);
        for (int i = 0; i < 3; ++i)
            t[i] += std::fabs(b[i]) + std::fabs(p[i]);
        return t;
    }
    // Row by row, Σ_j |a_ij| times the largest entry of v, and |λ| · that.
    P Floor(const P& v, R lambda = 0) const
    {
        const R size = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
        P f;
        for (int i = 0; i < 3; ++i)
            f[i] = (std::fabs(A[3 * i]) + std::fabs(A[3 * i + 1]) + std::fabs(A[3 * i + 2]) + std::fabs(lambda)) * size;
        return f;
    }
    // The same for a point: with b, the point itself and the unit of the
    // coordinates (at least 1, and |b|), below which a coordinate is a
    // residue of rounding.
    P PointFloor(const P& p) const
    {
        P f = Floor(p, 1);
        for (int i = 0; i < 3; ++i)
            f[i] += std::fabs(b[i]) + bScale;
        return f;
    }
    // How far A · v reaches as a whole: Σ_j |v_j| · |A · e_j|.
    R Reach(const P& v) const { return std::fabs(v[0]) * column[0] + std::fabs(v[1]) * column[1] + std::fabs(v[2]) * column[2]; }
};

// Each entry of a residual within the tolerance of the terms it was formed
// from (an entry of A is known to 10⁻⁹ of itself, and 0 is 0), and within
// what rounding leaves of the row that formed it (floor: row by row, the
// sizes of the row's entries times the size of the vector).
bool Within(const P& residual, const P& terms, const P& floor)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(residual[i]) || !(std::fabs(residual[i]) <= Tolerance * terms[i] + RoundingLevel * floor[i]))
            return false;
    return true;
}

// A · u = λ · u.
bool Eigen(const Map& f, const P& u, R lambda)
{
    P terms = f.Terms(u);
    for (int i = 0; i < 3; ++i)
        terms[i] += std::fabs(lambda * u[i]);
    return Finite(u) && Length(u) > 0 && Within(Plus(f.Linear(u), u, -lambda), terms, f.Floor(u, lambda));
}

bool PointFixed(const Map& f, const P& p) { return Finite(p) && Within(Plus(f.Apply(p), p, -1), f.PointTerms(p), f.PointFloor(p)); }
bool DirectionFixed(const Map& f, const P& u) { return Eigen(f, u, 1); }

// The line p + t·u is mapped onto itself, and not onto a point.
bool LineKept(const Map& f, const P& p, const P& u)
{
    if (!Finite(p) || !Finite(u) || Length(u) == 0)
        return false;
    const P au = f.Linear(u);
    const R lambda = Dot(u, au) / Dot(u, u);
    if (!Eigen(f, u, lambda) || std::fabs(lambda) * Length(u) <= Tolerance * f.Reach(u))
        return false;
    const P moved = Plus(f.Apply(p), p, -1);
    const R t = Dot(moved, u) / Dot(u, u);
    P terms = f.PointTerms(p);
    for (int i = 0; i < 3; ++i)
        terms[i] += std::fabs(t * u[i]);
    // The motion along u counts in each row by its own size only: a line
    // that moves by 10¹³ along x may not hide a step of 2·10⁻⁴ across it.
    P floor = f.PointFloor(p);
    for (int i = 0; i < 3; ++i)
        floor[i] += std::fabs(t * u[i]);
    return Within(Plus(moved, u, -t), terms, floor);
}

// n · v within the tolerance of the terms of v, row by row.
bool NormalPart(const P& n, const P& v, const P& terms, const P& floor)
{
    R bound = 0;
    for (int i = 0; i < 3; ++i)
        bound += std::fabs(n[i]) * (Tolerance * terms[i] + RoundingLevel * floor[i]);
    const R s = std::fabs(Dot(n, v));
    return std::isfinite(s) && s <= bound;
}

// The plane through p with normal n is mapped onto itself, and not onto a
// line.
bool PlaneKept(const Map& f, const P& n, const P& p)
{
    if (!Finite(n) || !Finite(p) || Length(n) == 0)
        return false;
    const P unit = Times(n, 1 / Length(n));
    const auto [e1, e2] = Across(unit);
    const P a1 = f.Linear(e1), a2 = f.Linear(e2);
    return NormalPart(unit, a1, f.Terms(e1), f.Floor(e1)) && NormalPart(unit, a2, f.Terms(e2), f.Floor(e2)) &&
           std::fabs(Dot(unit, Cross(a1, a2))) > Tolerance * f.Reach(e1) * f.Reach(e2) &&
           NormalPart(unit, Plus(f.Apply(p), p, -1), f.PointTerms(p), f.PointFloor(p));
}

P PointOf(const Plane& plane)
{
    const P n = Of(plane.normal);
    return Times(n, plane.d.value / Dot(n, n));
}

// A few points and directions that sample a family: generic enough that a
// condition linear in them holds for all when it holds for these.
const P Samples[] = {{0, 0, 0}, {1, 0.37, -0.21}, {-0.43, 1, 0.29}, {0.31, -0.53, 1}};

// The map that a type and its parameters describe, as the textbook builds
// it; nothing for the types that name no parameters.
struct Built {
    std::array<R, 9> A;
    P b;
};

std::array<R, 9> Identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

// Rodrigues: the turn by degrees about u, by the right hand.
std::array<R, 9> Turn(P u, R degrees)
{
    u = Times(u, 1 / Length(u));
    const R t = degrees * std::numbers::pi_v<R> / 180, c = std::cos(t), s = std::sin(t);
    std::array<R, 9> m;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            m[3 * r + k] = (r == k ? c : 0) + (1 - c) * u[r] * u[k];
    m[1] -= s * u[2];
    m[2] += s * u[1];
    m[3] += s * u[2];
    m[5] -= s * u[0];
    m[6] -= s * u[1];
    m[7] += s * u[0];
    return m;
}

std::array<R, 9> Product(const std::array<R, 9>& a, const std::array<R, 9>& b)
{
    std::array<R, 9> m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[3 * r + c] += a[3 * r + k] * b[3 * k + c];
    return m;
}

// I + f · v · nᵀ.
std::array<R, 9> Rank1(const P& v, const P& n, R f)
{
    std::array<R, 9> m = Identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[3 * r + c] += f * v[r] * n[c];
    return m;
}

// x ↦ p + M · (x − p).
Built About(const std::array<R, 9>& M, const P& p)
{
    P mp{};
    for (int r = 0; r < 3; ++r)
        mp[r] = M[3 * r] * p[0] + M[3 * r + 1] * p[1] + M[3 * r + 2] * p[2];
    return {M, Plus(p, mp, -1)};
}

std::optional<Built> Rebuild(const MapClass& t)
{
    const P axis = Of(t.axis.direction), onAxis = Of(t.axis.point);
    const auto reflection = [&]() {
        const P n = Of(t.plane.normal);
        return About(Rank1(n, n, -2 / Dot(n, n)), PointOf(t.plane));
    };
    const auto shifted = [&](Built f) {
        f.b = Plus(f.b, Of(t.shift));
        return f;
    };
    switch (t.type) {
    case MapType::Identity:
        return Built{Identity(), {0, 0, 0}};
    case MapType::Translation:
        return Built{Identity(), Of(t.shift)};
    case MapType::Rotation:
    case MapType::HalfTurn:
        return About(Turn(axis, t.angle.value), onAxis);
    case MapType::Screw:
        return shifted(About(Turn(axis, t.angle.value), onAxis));
    case MapType::Reflection:
        return reflection();
    case MapType::GlideReflection:
        return shifted(reflection());
    case MapType::Rotoreflection: {
        const P n = Of(t.plane.normal);
        return About(Product(Rank1(n, n, -2 / Dot(n, n)), Turn(axis, t.angle.value)), Of(t.centre));
    }
    case MapType::PointReflection:
    case MapType::CentralStretch: {
        const R k = t.type == MapType::PointReflection ? -1 : R(t.factor.value);
        std::array<R, 9> m{};
        m[0] = m[4] = m[8] = k;
        return About(m, Of(t.centre));
    }
    case MapType::Constant:
        return Built{std::array<R, 9>{}, Of(t.centre)};
    case MapType::PlaneStretch:
    case MapType::ProjectionOntoPlane: {
        // x ↦ x + (k − 1) · (n·x − d) / (n·v) · v
        const R k = t.type == MapType::PlaneStretch ? R(t.factor.value) : 0;
        const P n = Of(t.plane.normal), v = Of(t.direction);
        return About(Rank1(v, n, (k - 1) / Dot(n, v)), PointOf(t.plane));
    }
    case MapType::Shear: {
        // x ↦ x + (n·x − d) · s
        const P n = Of(t.plane.normal);
        return About(Rank1(Of(t.shift), n, 1), PointOf(t.plane));
    }
    case MapType::AxisStretch:
    case MapType::ProjectionOntoLine: {
        // The part along the axis u, measured across the plane with normal
        // m, stays; the part in that plane is times k.
        const R k = t.type == MapType::AxisStretch ? R(t.factor.value) : 0;
        const P m = Of(t.direction);
        std::array<R, 9> M = Rank1(axis, m, (1 - k) / Dot(m, axis));
        for (int i = 0; i < 9; ++i)
            M[i] -= (i % 4 == 0 ? 1 - k : 0);
        return About(M, onAxis);
    }
    default:
        return std::nullopt;
    }
}

// Aᵀ · A = k² · I, each entry within the tolerance of its terms.
bool Conformal(const Map& f, R k2)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            R s = 0, terms = 0;
            for (int i = 0; i < 3; ++i) {
                s += f.A[3 * i + r] * f.A[3 * i + c];
                terms += std::fabs(f.A[3 * i + r] * f.A[3 * i + c]);
            }
            const R target = r == c ? k2 : 0;
            const R error = std::fabs(s - target);
            if (!std::isfinite(error) ||
                error > Tolerance * (terms + std::fabs(target)) + RoundingLevel * (terms + std::fabs(target)))
                return false;
        }
    return true;
}

} // namespace

bool FixedPointsHold(const AffineMap& map, const FixedPointSet& fixed)
{
    const Map f(map);
    switch (fixed.kind) {
    case FixedPointSet::Kind::None:
        return true;
    case FixedPointSet::Kind::Point:
        return PointFixed(f, Of(fixed.point));
    case FixedPointSet::Kind::Line:
        return PointFixed(f, Of(fixed.line.point)) && DirectionFixed(f, Of(fixed.line.direction));
    case FixedPointSet::Kind::Plane: {
        const P n = Of(fixed.plane.normal);
        if (!Finite(n) || Length(n) == 0)
            return false;
        const auto [e1, e2] = Across(Times(n, 1 / Length(n)));
        return PointFixed(f, PointOf(fixed.plane)) && DirectionFixed(f, e1) && DirectionFixed(f, e2);
    }
    case FixedPointSet::Kind::Everything:
        return PointFixed(f, {0, 0, 0}) && DirectionFixed(f, {1, 0, 0}) && DirectionFixed(f, {0, 1, 0}) &&
               DirectionFixed(f, {0, 0, 1});
    }
    return false;
}

bool LineFamilyHolds(const AffineMap& map, const LineFamily& l)
{
    const Map f(map);
    const P u = Of(l.direction), z = Of(l.point);
    const auto all = [&](auto line) { return std::all_of(std::begin(Samples), std::end(Samples), line); };
    switch (l.kind) {
    case LineFamily::Kind::Single:
        return LineKept(f, Of(l.line.point), Of(l.line.direction));
    case LineFamily::Kind::ParallelTo:
        return all([&](const P& s) { return LineKept(f, s, u); });
    case LineFamily::Kind::ParallelInPlane:
    case LineFamily::Kind::InPlane: {
        if (!l.plane)
            return false;
        const P n = Of(l.plane->normal), p0 = PointOf(*l.plane);
        if (!Finite(n) || Length(n) == 0)
            return false;
        const std::pair<P, P> across = Across(Times(n, 1 / Length(n)));
        const P& e1 = across.first;
        const P& e2 = across.second;
        return all([&](const P& s) {
            const P p = Plus(Plus(p0, e1, s[0] + s[2]), e2, s[1]);
            const P direction = l.kind == LineFamily::Kind::InPlane ? Plus(Times(e1, s[1] + 0.5L), e2, s[2] - 0.7L) : u;
            return LineKept(f, p, direction);
        });
    }
    case LineFamily::Kind::Through:
        return all([&](const P& s) { return LineKept(f, z, Plus(s, {0.11L, 0.23L, 0.71L})); });
    case LineFamily::Kind::ThroughInPlane: {
        if (!l.plane)
            return false;
        const P n = Of(l.plane->normal);
        if (!Finite(n) || Length(n) == 0)
            return false;
        return all([&](const P& s) { return LineKept(f, z, Rejection(Plus(s, {0.11L, 0.23L, 0.71L}), n)); });
    }
    case LineFamily::Kind::MeetingLine: {
        const P m = u, a = Of(l.line.direction), p = Of(l.line.point);
        if (!Finite(m) || Length(m) == 0)
            return false;
        return all([&](const P& s) { return LineKept(f, Plus(p, a, s[1]), Rejection(Plus(s, {0.11L, 0.23L, 0.71L}), m)); });
    }
    case LineFamily::Kind::Joins:
        return all([&](const P& s) {
            const P moved = Plus(f.Apply(s), s, -1);
            return PointFixed(f, s) || LineKept(f, s, moved);
        });
    case LineFamily::Kind::Every:
        return FixedPointsHold(map, {FixedPointSet::Kind::Everything, {}, {}, {}});
    }
    return false;
}

bool PlaneFamilyHolds(const AffineMap& map, const PlaneFamily& p)
{
    const Map f(map);
    const P u = Of(p.direction);
    const auto all = [&](auto plane) { return std::all_of(std::begin(Samples), std::end(Samples), plane); };
    switch (p.kind) {
    case PlaneFamily::Kind::Single:
        return PlaneKept(f, Of(p.plane.normal), PointOf(p.plane));
    case PlaneFamily::Kind::Parallel:
        return all([&](const P& s) { return PlaneKept(f, u, s); });
    case PlaneFamily::Kind::ContainingDirection:
        return all([&](const P& s) { return PlaneKept(f, Rejection(Plus(s, {0.11L, 0.23L, 0.71L}), u), s); });
    case PlaneFamily::Kind::ContainingLine: {
        const P a = Of(p.line.direction);
        if (!Finite(a) || Length(a) == 0)
            return false;
        return all([&](const P& s) { return PlaneKept(f, Rejection(Plus(s, {0.11L, 0.23L, 0.71L}), a), Of(p.line.point)); });
    }
    case PlaneFamily::Kind::Through:
        return all([&](const P& s) { return PlaneKept(f, Plus(s, {0.11L, 0.23L, 0.71L}), Of(p.point)); });
    case PlaneFamily::Kind::Every:
        return FixedPointsHold(map, {FixedPointSet::Kind::Everything, {}, {}, {}});
    }
    return false;
}

bool EigenvalueHolds(const AffineMap& map, const Eigenvalue& e)
{
    const Map f(map);
    const R lambda = e.value.value;
    if (e.vectors.empty() || e.vectors.size() > 3 || !std::isfinite(lambda))
        return false;
    return std::all_of(e.vectors.begin(), e.vectors.end(), [&](const Vector& v) { return Eigen(f, Of(v), lambda); });
}

bool TypeHolds(const AffineMap& map, const MapClass& t)
{
    const Map f(map);
    if (t.type == MapType::Congruence)
        return Conformal(f, 1);
    if (t.type == MapType::Similarity)
        return std::isfinite(t.factor.value) && Conformal(f, R(t.factor.value) * t.factor.value);
    if (t.type == MapType::Affine)
        return true;
    const auto g = Rebuild(t);
    if (!g)
        return false;
    for (const P& s : {P{0, 0, 0}, P{1, 0, 0}, P{0, 1, 0}, P{0, 0, 1}}) {
        P image = g->b;
        for (int r = 0; r < 3; ++r)
            image[r] += g->A[3 * r] * s[0] + g->A[3 * r + 1] * s[1] + g->A[3 * r + 2] * s[2];
        // Entry by entry, as the map's own rounding is.
        P terms = f.Terms(s);
        for (int i = 0; i < 3; ++i)
            terms[i] += std::fabs(f.b[i]);
        // The rebuilt map's own rounding: its point and shift.
        P floor = f.PointFloor(s);
        for (int i = 0; i < 3; ++i)
            floor[i] += Length(Of(t.axis.point)) + Length(Of(t.centre)) + Length(Of(t.shift)) + std::fabs(t.plane.d.value);
        if (!Finite(image) || !Within(Plus(image, f.Apply(s), -1), terms, floor))
            return false;
    }
    return true;
}

void KeepWhatHolds(const AffineMap& map, MapAnalysis& a)
{
    if (a.outOfRange)
        return;
    Undecided& u = a.undecided;
    const auto drop = [&](auto& list, auto holds, bool& undecided) {
        const auto end = std::remove_if(list.begin(), list.end(), [&](const auto& x) { return !holds(map, x); });
        undecided = undecided || end != list.end();
        list.erase(end, list.end());
    };
    if (!FixedPointsHold(map, a.fixed)) {
        a.fixed = {};
        u.fixed = true;
    }
    drop(a.lines, LineFamilyHolds, u.lines);
    drop(a.planes, PlaneFamilyHolds, u.planes);
    drop(a.eigenvalues, EigenvalueHolds, u.eigenvalues);
    std::size_t dimensions = 0;
    for (const Eigenvalue& e : a.eigenvalues)
        dimensions += e.vectors.size();
    if (dimensions > 3) {
        a.eigenvalues.clear();
        u.eigenvalues = true;
    }
    if (!TypeHolds(map, a.type)) {
        MapClass weaker;
        weaker.type = Conformal(Map(map), 1) ? MapType::Congruence : MapType::Affine;
        a.type = weaker;
        u.type = true;
    }
}
