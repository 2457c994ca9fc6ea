// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What an analysis claims, checked against the map by angles and by the
// exact characteristic polynomial, written apart from the code under test:
//   - a stated eigenvector u of λ: A·u and λ·u differ by at most 10⁻⁷ of
//     the terms they are formed from (and by at most 10⁻³ of |λ − σ|·|u|
//     where a shift σ is given beside two eigenvalues near it: that tells
//     two eigenvalues 10⁻¹⁰ apart);
//   - a stated eigenvalue that carries rounding: the characteristic
//     polynomial of the map's entries, as exact fractions, changes sign
//     within 10⁻⁹ of it (a double root, which does not, must be stated
//     exactly or sit where A − λ·I has a second kernel vector);
//   - a Fixgerade p + t·u: A·u at an angle below 10⁻⁷ to u, not 0, and
//     f(p) − p as well; a Fixebene: A maps its directions into it, f(p)
//     onto it, and keeps it a plane; a Fixpunkt: f(P) = P;
//   - at most three eigenvector directions in all.
// Returns what is false, or an empty string. Scale-free on purpose: a
// stretch by 10¹² must not widen what counts as true.

#include <gmp.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "words/number_words.h"
#include "geometry/rational.h"
#include "support/root_text.h"

namespace strict {

using R = long double;
using P = std::array<R, 3>;

inline P Of(const Vector& v) { return {v[0].value, v[1].value, v[2].value}; }
inline R Dot(const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline R Length(const P& v) { return std::sqrt(Dot(v, v)); }
inline P Cross(const P& u, const P& v) { return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}; }
inline P Plus(const P& a, const P& b, R t = 1) { return {a[0] + t * b[0], a[1] + t * b[1], a[2] + t * b[2]}; }

inline P Linear(const AffineMap& f, const P& v)
{
    P r;
    for (int i = 0; i < 3; ++i)
        r[i] = f.A[3 * i] * v[0] + f.A[3 * i + 1] * v[1] + f.A[3 * i + 2] * v[2];
    return r;
}
inline P Apply(const AffineMap& f, const P& p) { return Plus(Linear(f, p), {f.b[0], f.b[1], f.b[2]}); }
inline R Size(const AffineMap& f, const P& p) { return Length(Linear(f, p)) + Length({f.b[0], f.b[1], f.b[2]}) + Length(p); }

// Row by row, the sizes of the terms of A·v (and of the rest of a sum).
inline P Terms(const AffineMap& f, const P& v)
{
    P t;
    for (int i = 0; i < 3; ++i)
        t[i] = std::fabs(f.A[3 * i] * v[0]) + std::fabs(f.A[3 * i + 1] * v[1]) + std::fabs(f.A[3 * i + 2] * v[2]);
    return t;
}

// Each entry of the residual at most 10⁻⁷ of the terms it is formed from,
// or 10⁻¹² of the largest entry the row could give: an entry of A is known
// to its own size, and a stretch by 10¹² in another row changes nothing.
inline bool Small(const AffineMap& f, const P& residual, const P& terms, R size)
{
    for (int i = 0; i < 3; ++i) {
        const R row = std::fabs(f.A[3 * i]) + std::fabs(f.A[3 * i + 1]) + std::fabs(f.A[3 * i + 2]);
        if (!(std::fabs(residual[i]) <= 1e-7L * terms[i] + 1e-12L * (row + 1) * size))
            return false;
    }
    return true;
}

inline R Largest(const P& v) { return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])}); }

// A·u = λ·u.
inline bool IsEigen(const AffineMap& f, const P& u, R lambda)
{
    P terms = Terms(f, u);
    for (int i = 0; i < 3; ++i)
        terms[i] += std::fabs(lambda * u[i]);
    return Small(f, Plus(Linear(f, u), u, -lambda), terms, Largest(u) * (1 + std::fabs(lambda)));
}

// f(p) − p − t·u = 0. The motion t·u counts in each row by its own size:
// a line moved by 10¹³ along itself may not hide a step across it.
inline bool MovesAlong(const AffineMap& f, const P& p, const P& u, R t)
{
    P terms = Terms(f, p);
    for (int i = 0; i < 3; ++i)
        terms[i] += std::fabs(f.b[i]) + std::fabs(p[i]) + std::fabs(t * u[i]);
    const R size = Largest(p) + Largest({f.b[0], f.b[1], f.b[2]}) + 1;
    P residual = Plus(Plus(Apply(f, p), p, -1), u, -t);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(residual[i]) <= 1e-12L * std::fabs(t * u[i]))
            residual[i] = 0;
    return Small(f, residual, terms, size);
}

// Two directions at right angles to n.
inline std::pair<P, P> Across(const P& n)
{
    const P a = std::fabs(n[0]) < 0.5L * Length(n) ? P{1, 0, 0} : P{0, 1, 0};
    const P e1 = Cross(n, a);
    const P e2 = Cross(n, e1);
    return {Plus({0, 0, 0}, e1, 1 / Length(e1)), Plus({0, 0, 0}, e2, 1 / Length(e2))};
}

inline P PointOf(const Plane& plane)
{
    const P n = Of(plane.normal);
    const R t = plane.d.value / Dot(n, n);
    return {n[0] * t, n[1] * t, n[2] * t};
}

inline std::string LineFalse(const AffineMap& f, const P& p, const P& u, const char* what)
{
    const P au = Linear(f, u);
    const R lambda = Dot(au, u) / Dot(u, u);
    if (lambda == 0 || !IsEigen(f, u, lambda))
        return std::string(what) + ": A·u is not along u";
    const P moved = Plus(Apply(f, p), p, -1);
    if (!MovesAlong(f, p, u, Dot(moved, u) / Dot(u, u)))
        return std::string(what) + ": f(p) − p is not along u";
    return {};
}

// n·v small against n·(the terms of v).
inline bool Across(const P& n, const P& v, const P& terms, R floor)
{
    return std::fabs(Dot(n, v)) <= 1e-7L * (std::fabs(n[0]) * terms[0] + std::fabs(n[1]) * terms[1] + std::fabs(n[2]) * terms[2]) +
                                      1e-12L * floor * Largest(n);
}

inline R RowSum(const AffineMap& f)
{
    R s = 0;
    for (const double a : f.A)
        s += std::fabs(a);
    return s;
}

// A small exact number: a fraction of GNU MP's, freed with its scope.
struct Q {
    mpq_t q;
    Q() { mpq_init(q); }
    explicit Q(double d) { mpq_init(q); mpq_set_d(q, d); }
    Q(const Q& o) { mpq_init(q); mpq_set(q, o.q); }
    Q& operator=(const Q& o) { mpq_set(q, o.q); return *this; }
    ~Q() { mpq_clear(q); }
    friend Q operator+(const Q& a, const Q& b) { Q r; mpq_add(r.q, a.q, b.q); return r; }
    friend Q operator-(const Q& a, const Q& b) { Q r; mpq_sub(r.q, a.q, b.q); return r; }
    friend Q operator*(const Q& a, const Q& b) { Q r; mpq_mul(r.q, a.q, b.q); return r; }
    Q Abs() const { Q r; mpq_abs(r.q, q); return r; }
};
using QV = std::array<Q, 3>;
inline QV QCross(const QV& u, const QV& v) { return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}; }

// A vector of the analysis as exact fractions, where each entry is one.
inline std::optional<QV> ExactVector(const Vector& v)
{
    QV q;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].IsExact() || mpq_set_str(q[i].q, v[i].exact.c_str(), 10) != 0)
            return std::nullopt;
        mpq_canonicalize(q[i].q);
    }
    return q;
}

inline QV ExactTimes(const RationalMap& m, const QV& v, bool withB)
{
    QV r;
    for (int i = 0; i < 3; ++i) {
        Q a0, a1, a2;
        mpq_set(a0.q, m.A[3 * i].Get());
        mpq_set(a1.q, m.A[3 * i + 1].Get());
        mpq_set(a2.q, m.A[3 * i + 2].Get());
        r[i] = a0 * v[0] + a1 * v[1] + a2 * v[2];
        if (withB) {
            Q b;
            mpq_set(b.q, m.b[i].Get());
            r[i] = r[i] + b;
        }
    }
    return r;
}

inline bool IsZero(const QV& v) { return mpq_sgn(v[0].q) == 0 && mpq_sgn(v[1].q) == 0 && mpq_sgn(v[2].q) == 0; }

// An exact Fixgerade of an exact map, checked exactly: A·u along u and not
// 0, f(p) − p along u. Entries of 10²² and 1 side by side are past what
// long double holds.
inline std::optional<std::string> ExactLineFalse(const RationalMap* exact, const Line& line)
{
    const auto p = ExactVector(line.point), u = ExactVector(line.direction);
    if (!exact || !p || !u)
        return std::nullopt;
    const QV au = ExactTimes(*exact, *u, false);
    QV moved = ExactTimes(*exact, *p, true);
    for (int i = 0; i < 3; ++i)
        moved[i] = moved[i] - (*p)[i];
    if (IsZero(au) || !IsZero(QCross(au, *u)))
        return std::string("Fixgerade: A·u is not along u");
    if (!IsZero(QCross(moved, *u)))
        return std::string("Fixgerade: f(p) − p is not along u");
    return std::string();
}

// Whether A flattens the plane with normal n: A·b1, A·b2 and n, for two
// directions b1, b2 of the plane formed exactly from n, are linearly
// dependent: exactly so for an exact map, else within 10⁻¹² of the sizes of
// the terms of that determinant. Not judged by angles: a map that
// stretches across the plane by 10²⁵ and keeps it with 10² cancels them to
// noise, and one that keeps a plane at 3·10⁻⁹ to its kernel does keep it.
inline bool Flattens(const AffineMap& f, const RationalMap* exact, const P& n)
{
    QV nq{Q(static_cast<double>(n[0])), Q(static_cast<double>(n[1])), Q(static_cast<double>(n[2]))};
    const int smallest = std::fabs(n[0]) <= std::fabs(n[1]) && std::fabs(n[0]) <= std::fabs(n[2]) ? 0 : std::fabs(n[1]) <= std::fabs(n[2]) ? 1 : 2;
    QV axis{Q(0.0), Q(0.0), Q(0.0)};
    mpq_set_ui(axis[smallest].q, 1, 1);
    const QV b1 = QCross(nq, axis), b2 = QCross(nq, b1);
    std::array<Q, 9> a;
    for (int i = 0; i < 9; ++i) {
        if (exact)
            mpq_set(a[i].q, exact->A[i].Get());
        else
            mpq_set_d(a[i].q, f.A[i]);
    }
    const auto times = [&](const QV& v, bool sizes) {
        QV r;
        for (int i = 0; i < 3; ++i)
            r[i] = sizes ? a[3 * i].Abs() * v[0].Abs() + a[3 * i + 1].Abs() * v[1].Abs() + a[3 * i + 2].Abs() * v[2].Abs()
                         : a[3 * i] * v[0] + a[3 * i + 1] * v[1] + a[3 * i + 2] * v[2];
        return r;
    };
    const QV c = QCross(times(b1, false), times(b2, false));
    const Q det = nq[0] * c[0] + nq[1] * c[1] + nq[2] * c[2];
    if (exact || mpq_sgn(det.q) == 0)
        return mpq_sgn(det.q) == 0;
    // The same products with every factor by its size.
    const QV s1 = times(b1, true), s2 = times(b2, true);
    const QV sc{s1[1] * s2[2] + s1[2] * s2[1], s1[2] * s2[0] + s1[0] * s2[2], s1[0] * s2[1] + s1[1] * s2[0]};
    const Q size = nq[0].Abs() * sc[0] + nq[1].Abs() * sc[1] + nq[2].Abs() * sc[2];
    return mpq_get_d(det.Abs().q) <= 1e-12 * mpq_get_d(size.q);
}

// The entries of A as written with square roots ("√3/2", "-(√6 - √2)/4"),
// where the analysis describes a map of the root field.
using RootEntries = std::array<std::string, 9>;

// Whether A flattens a plane, decided at 256 bits from A's entries with
// square roots: never where det A is not 0 (below 2⁻²⁰⁰ of the sizes of its
// terms), as an invertible map keeps every plane a plane; else, for a
// normal written exactly, where n · (A·b1 × A·b2) for two directions b1, b2
// of the plane formed from n is 0 in the same sense. Nothing for a normal
// that carries rounding beside a singular A. For a map that stretches by
// 10¹³ across a plane it keeps, which the doubles cannot tell from a
// flattened one.
inline std::optional<bool> FlattensExactly(const RootEntries& entries, const Vector& normal)
{
    constexpr mpfr_prec_t bits = 256;
    struct Big {
        mpfr_t x;
        Big() { mpfr_init2(x, bits); }
        ~Big() { mpfr_clear(x); }
        Big(const Big&) = delete;
    };
    std::array<Big, 9> a;
    for (int i = 0; i < 9; ++i)
        if (!roottext::Value(entries[i], a[i].x))
            return std::nullopt;
    Big t, u;
    // 0 within 2⁻²⁰⁰ of size.
    const auto zero = [&](Big& value, Big& size) {
        mpfr_abs(value.x, value.x, MPFR_RNDN);
        mpfr_mul_2si(size.x, size.x, -200, MPFR_RNDN);
        return mpfr_cmp(value.x, size.x) <= 0;
    };
    {
        static const int plus[3][3] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}}, minus[3][3] = {{2, 4, 6}, {1, 3, 8}, {0, 5, 7}};
        Big det, size;
        mpfr_set_zero(det.x, 1);
        mpfr_set_zero(size.x, 1);
        for (int k = 0; k < 3; ++k)
            for (const auto* idx : {plus[k], minus[k]}) {
                mpfr_mul(t.x, a[idx[0]].x, a[idx[1]].x, MPFR_RNDN);
                mpfr_mul(t.x, t.x, a[idx[2]].x, MPFR_RNDN);
                (idx == plus[k] ? mpfr_add : mpfr_sub)(det.x, det.x, t.x, MPFR_RNDN);
                mpfr_abs(t.x, t.x, MPFR_RNDN);
                mpfr_add(size.x, size.x, t.x, MPFR_RNDN);
            }
        if (!zero(det, size))
            return false;
    }
    std::array<Big, 3> n;
    for (int i = 0; i < 3; ++i)
        if (!normal[i].IsExact() || !roottext::Value(normal[i].exact, n[i].x))
            return std::nullopt;
    // b1 = n × e (e the axis of n's smallest entry), b2 = n × b1.
    const int smallest = std::fabs(normal[0].value) <= std::fabs(normal[1].value) && std::fabs(normal[0].value) <= std::fabs(normal[2].value)
                             ? 0
                         : std::fabs(normal[1].value) <= std::fabs(normal[2].value) ? 1
                                                                                     : 2;
    const auto cross = [&](const std::array<Big, 3>& x, const std::array<Big, 3>& y, std::array<Big, 3>& out, bool sizes) {
        for (int i = 0; i < 3; ++i) {
            mpfr_mul(t.x, x[(i + 1) % 3].x, y[(i + 2) % 3].x, MPFR_RNDN);
            mpfr_mul(u.x, x[(i + 2) % 3].x, y[(i + 1) % 3].x, MPFR_RNDN);
            (sizes ? mpfr_add : mpfr_sub)(out[i].x, t.x, u.x, MPFR_RNDN);
        }
    };
    std::array<Big, 3> e, b1, b2, a1, a2, c, s1, s2, sc;
    for (int i = 0; i < 3; ++i)
        mpfr_set_ui(e[i].x, i == smallest ? 1 : 0, MPFR_RNDN);
    cross(n, e, b1, false);
    cross(n, b1, b2, false);
    // A·v, or with every factor by its size.
    const auto times = [&](const std::array<Big, 3>& v, std::array<Big, 3>& out, bool sizes) {
        for (int r = 0; r < 3; ++r) {
            mpfr_set_zero(out[r].x, 1);
            for (int k = 0; k < 3; ++k) {
                mpfr_mul(t.x, a[3 * r + k].x, v[k].x, MPFR_RNDN);
                if (sizes)
                    mpfr_abs(t.x, t.x, MPFR_RNDN);
                mpfr_add(out[r].x, out[r].x, t.x, MPFR_RNDN);
            }
        }
    };
    times(b1, a1, false);
    times(b2, a2, false);
    cross(a1, a2, c, false);
    times(b1, s1, true);
    times(b2, s2, true);
    cross(s1, s2, sc, true);
    Big det, size;
    mpfr_set_zero(det.x, 1);
    mpfr_set_zero(size.x, 1);
    for (int i = 0; i < 3; ++i) {
        mpfr_mul(t.x, n[i].x, c[i].x, MPFR_RNDN);
        mpfr_add(det.x, det.x, t.x, MPFR_RNDN);
        mpfr_abs(u.x, n[i].x, MPFR_RNDN);
        mpfr_mul(u.x, u.x, sc[i].x, MPFR_RNDN);
        mpfr_add(size.x, size.x, u.x, MPFR_RNDN);
    }
    return zero(det, size);
}

inline std::string PlaneFalse(const AffineMap& f, const RationalMap* exact, const P& n, const P& p, const char* what,
                              std::optional<bool> flattens = std::nullopt)
{
    const auto [e1, e2] = Across(n);
    const P a1 = Linear(f, e1), a2 = Linear(f, e2);
    if (!Across(n, a1, Terms(f, e1), RowSum(f)) || !Across(n, a2, Terms(f, e2), RowSum(f)))
        return std::string(what) + ": A turns a direction out of the plane";
    if (flattens ? *flattens : Flattens(f, exact, n))
        return std::string(what) + ": the plane falls onto a line";
    P terms = Terms(f, p);
    for (int i = 0; i < 3; ++i)
        terms[i] += std::fabs(f.b[i]) + std::fabs(p[i]);
    if (!Across(n, Plus(Apply(f, p), p, -1), terms, (RowSum(f) + 1) * (Largest(p) + 1) + Largest({f.b[0], f.b[1], f.b[2]})))
        return std::string(what) + ": f(p) leaves the plane";
    return {};
}

inline std::string PointFalse(const AffineMap& f, const P& p, const char* what)
{
    if (!MovesAlong(f, p, {0, 0, 0}, 0))
        return std::string(what) + ": f(P) ≠ P";
    return {};
}

// A few points and directions that sample a family of lines or planes.
inline const std::array<P, 3>& Samples()
{
    static const std::array<P, 3> samples{P{1, 0.37L, -0.21L}, P{-0.43L, 1, 0.29L}, P{0.31L, -0.53L, 1}};
    return samples;
}
inline P Rejection(const P& v, const P& u) { return Plus(v, u, -Dot(v, u) / Dot(u, u)); }

// Each family sampled by three of its lines.
inline std::string LineFamilyFalse(const AffineMap& f, const RationalMap* exact, const LineFamily& l)
{
    const P u = Of(l.direction), z = Of(l.point);
    for (const P& s : Samples()) {
        std::string wrong;
        switch (l.kind) {
        case LineFamily::Kind::Single:
            if (const auto exactly = ExactLineFalse(exact, l.line))
                wrong = *exactly;
            else
                wrong = LineFalse(f, Of(l.line.point), Of(l.line.direction), "Fixgerade");
            break;
        case LineFamily::Kind::ParallelTo:
            wrong = LineFalse(f, s, u, "Fixgeraden parallel zu u");
            break;
        case LineFamily::Kind::ParallelInPlane:
        case LineFamily::Kind::InPlane: {
            const P n = Of(l.plane->normal);
            const P p = Plus(PointOf(*l.plane), Rejection(s, n));
            wrong = LineFalse(f, p, l.kind == LineFamily::Kind::InPlane ? Rejection(Plus(s, {0.2L, -0.7L, 0.4L}), n) : u,
                              "Fixgeraden in der Ebene");
            break;
        }
        case LineFamily::Kind::Through:
            wrong = LineFalse(f, z, s, "Fixgeraden durch Z");
            break;
        case LineFamily::Kind::ThroughInPlane:
            wrong = LineFalse(f, z, Rejection(s, Of(l.plane->normal)), "Fixgeraden durch Z in der Ebene");
            break;
        case LineFamily::Kind::MeetingLine:
            wrong = LineFalse(f, Plus(Of(l.line.point), Of(l.line.direction), s[1]), Rejection(s, u), "Fixgeraden, die die Achse treffen");
            break;
        case LineFamily::Kind::Joins: {
            const P moved = Plus(Apply(f, s), s, -1);
            if (Length(moved) > 1e-6L * Size(f, s))
                wrong = LineFalse(f, s, moved, "Fixgeraden PP′");
            break;
        }
        case LineFamily::Kind::Every:
            wrong = PointFalse(f, s, "jede Gerade");
            break;
        }
        if (!wrong.empty())
            return wrong;
    }
    return {};
}

// Each family sampled by three of its planes.
inline std::string PlaneFamilyFalse(const AffineMap& f, const RationalMap* exact, const PlaneFamily& p,
                                    const RootEntries* roots = nullptr)
{
    const P u = Of(p.direction);
    // With A's entries with square roots, whether a sampled plane falls onto
    // a line is decided from them too (an invertible A flattens none),
    // whatever its normal; else from the doubles.
    const auto flattens = [&](const P& n) -> std::optional<bool> {
        if (!roots)
            return std::nullopt;
        const Vector normal{Number{static_cast<double>(n[0]), {}}, Number{static_cast<double>(n[1]), {}},
                            Number{static_cast<double>(n[2]), {}}};
        return FlattensExactly(*roots, normal);
    };
    for (const P& s : Samples()) {
        std::string wrong;
        switch (p.kind) {
        case PlaneFamily::Kind::Single:
            wrong = PlaneFalse(f, exact, Of(p.plane.normal), PointOf(p.plane), "Fixebene",
                               roots ? FlattensExactly(*roots, p.plane.normal) : std::nullopt);
            break;
        case PlaneFamily::Kind::Parallel:
            wrong = PlaneFalse(f, exact, u, s, "Fixebenen mit der Normalen n", flattens(u));
            break;
        case PlaneFamily::Kind::ContainingDirection:
            wrong = PlaneFalse(f, exact, Rejection(s, u), s, "Fixebenen parallel zu u", flattens(Rejection(s, u)));
            break;
        case PlaneFamily::Kind::ContainingLine: {
            const P n = Rejection(s, Of(p.line.direction));
            wrong = PlaneFalse(f, exact, n, Of(p.line.point), "Fixebenen durch die Gerade", flattens(n));
            break;
        }
        case PlaneFamily::Kind::Through:
            wrong = PlaneFalse(f, exact, s, Of(p.point), "Fixebenen durch Z", flattens(s));
            break;
        case PlaneFamily::Kind::Every:
            wrong = PointFalse(f, s, "jede Ebene");
            break;
        }
        if (!wrong.empty())
            return wrong;
    }
    return {};
}

// The sign of det(A − x·I) for the map's entries (the exact ones where
// given) and x as exact fractions.
inline int CharacteristicSign(const AffineMap& f, const RationalMap* exact, double x, double offset = 0)
{
    mpq_t m[9], t, u, det;
    for (int i = 0; i < 9; ++i) {
        mpq_init(m[i]);
        if (exact)
            mpq_set(m[i], exact->A[i].Get());
        else
            mpq_set_d(m[i], f.A[i]);
    }
    mpq_init(t);
    mpq_init(u);
    mpq_init(det);
    // x + offset exactly: two roots 10⁻¹⁶ apart lie between neighbouring
    // doubles.
    mpq_set_d(t, x);
    mpq_set_d(u, offset);
    mpq_add(t, t, u);
    for (int i = 0; i < 3; ++i)
        mpq_sub(m[4 * i], m[4 * i], t);
    // Sarrus.
    static const int plus[3][3] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}}, minus[3][3] = {{2, 4, 6}, {1, 3, 8}, {0, 5, 7}};
    for (int k = 0; k < 3; ++k) {
        mpq_mul(t, m[plus[k][0]], m[plus[k][1]]);
        mpq_mul(t, t, m[plus[k][2]]);
        mpq_add(det, det, t);
        mpq_mul(u, m[minus[k][0]], m[minus[k][1]]);
        mpq_mul(u, u, m[minus[k][2]]);
        mpq_sub(det, det, u);
    }
    const int sign = mpq_sgn(det);
    for (auto& e : m)
        mpq_clear(e);
    mpq_clear(t);
    mpq_clear(u);
    mpq_clear(det);
    return sign;
}

// det (A − x·I) at most 10⁻⁹ of the sum of the sizes of its six products.
inline bool NearlySingular(const AffineMap& f, const RationalMap* exact, double x)
{
    std::array<Q, 9> m, size;
    const Q lambda(x);
    for (int i = 0; i < 9; ++i) {
        if (exact)
            mpq_set(m[i].q, exact->A[i].Get());
        else
            mpq_set_d(m[i].q, f.A[i]);
        size[i] = m[i].Abs() + (i % 4 == 0 ? lambda.Abs() : Q(0.0));
        if (i % 4 == 0)
            m[i] = m[i] - lambda;
    }
    static const int plus[3][3] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}}, minus[3][3] = {{2, 4, 6}, {1, 3, 8}, {0, 5, 7}};
    Q det(0.0), permanent(0.0);
    for (int k = 0; k < 3; ++k) {
        det = det + m[plus[k][0]] * m[plus[k][1]] * m[plus[k][2]] - m[minus[k][0]] * m[minus[k][1]] * m[minus[k][2]];
        permanent = permanent + size[plus[k][0]] * size[plus[k][1]] * size[plus[k][2]] +
                    size[minus[k][0]] * size[minus[k][1]] * size[minus[k][2]];
    }
    return mpq_get_d(det.Abs().q) <= 1e-9 * mpq_get_d(permanent.q);
}

// How often l is a root of det(x·I − A), A exact: the first of p(l),
// p′(l), p″(l)/2, p‴(l)/6 = 1 that is not 0, by Taylor at l.
inline int ExactMultiplicity(const RationalMap& m, const Q& l)
{
    const auto a = [&](int r, int c) {
        Q q;
        mpq_set(q.q, m.A[3 * r + c].Get());
        return q;
    };
    const Q trace = a(0, 0) + a(1, 1) + a(2, 2);
    const Q minors = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0) + a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0) + a(1, 1) * a(2, 2) -
                     a(1, 2) * a(2, 1);
    const Q det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                  a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    Q three, two;
    mpq_set_si(three.q, 3, 1);
    mpq_set_si(two.q, 2, 1);
    const Q p = l * l * l - trace * l * l + minors * l - det;
    const Q p1 = three * l * l - two * trace * l + minors;
    const Q p2 = three * l - trace;
    if (mpq_sgn(p.q) != 0)
        return 0;
    if (mpq_sgn(p1.q) != 0)
        return 1;
    return mpq_sgn(p2.q) != 0 ? 2 : 3;
}

// det(A − λ·I) = 0 for λ as written with square roots, at 256 bits: below
// 2⁻²⁰⁰ of the sizes it is formed from.
inline bool RootIsEigenvalue(const RationalMap& m, const std::string& text)
{
    mpfr_t l, a[9], det, t, size;
    mpfr_inits2(256, l, det, t, size, static_cast<mpfr_ptr>(nullptr));
    for (auto& x : a)
        mpfr_init2(x, 256);
    bool ok = roottext::Value(text, l);
    for (int i = 0; i < 9; ++i) {
        mpfr_set_q(a[i], m.A[i].Get(), MPFR_RNDN);
        if (i % 4 == 0)
            mpfr_sub(a[i], a[i], l, MPFR_RNDN);
    }
    static const int plus[3][3] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}}, minus[3][3] = {{2, 4, 6}, {1, 3, 8}, {0, 5, 7}};
    mpfr_set_zero(det, 1);
    mpfr_set_zero(size, 1);
    for (int k = 0; k < 3; ++k)
        for (const auto* idx : {plus[k], minus[k]}) {
            mpfr_mul(t, a[idx[0]], a[idx[1]], MPFR_RNDN);
            mpfr_mul(t, t, a[idx[2]], MPFR_RNDN);
            (idx == plus[k] ? mpfr_add : mpfr_sub)(det, det, t, MPFR_RNDN);
            mpfr_abs(t, t, MPFR_RNDN);
            mpfr_add(size, size, t, MPFR_RNDN);
        }
    mpfr_abs(det, det, MPFR_RNDN);
    mpfr_mul_2si(size, size, -200, MPFR_RNDN);
    ok = ok && mpfr_cmp(det, size) <= 0;
    mpfr_clears(l, det, t, size, static_cast<mpfr_ptr>(nullptr));
    for (auto& x : a)
        mpfr_clear(x);
    return ok;
}

// Every claim of the analysis a about the map f (the map it describes: the
// doubles of the exact map on the exact path, whose fractions, where given,
// are what the eigenvalues are roots of; or whose entries with square roots,
// where given, tell whether a Fixebene stated exactly is flattened). shift:
// see above.
inline std::string FalseClaim(const AffineMap& f, const MapAnalysis& a, double shift = NAN, const RationalMap* exact = nullptr,
                              const RootEntries* entries = nullptr)
{
    if (a.outOfRange)
        return {};
    std::size_t directions = 0;
    int roots = 0;
    for (const Eigenvalue& e : a.eigenvalues) {
        directions += e.vectors.size();
        roots += e.multiplicity;
        if (e.multiplicity < static_cast<int>(e.vectors.size()) || e.multiplicity > 3)
            return "eigenvalue " + NumberText(e.value) + ": multiplicity below its eigenvectors' count";
        if (exact && e.value.root && !RootIsEigenvalue(*exact, e.value.exact))
            return "eigenvalue " + e.value.exact + " is no root of the characteristic polynomial (at 256 bits)";
        if (exact && e.value.IsExact() && !e.value.root) {
            Q l;
            mpq_set_str(l.q, e.value.exact.c_str(), 10);
            mpq_canonicalize(l.q);
            if (ExactMultiplicity(*exact, l) != e.multiplicity)
                return "eigenvalue " + NumberText(e.value) + ": multiplicity " + std::to_string(e.multiplicity) + " is not its order as a root";
        }
        const R lambda = e.value.value;
        for (const Vector& v : e.vectors) {
            const P u = Of(v);
            const auto uq = ExactVector(v);
            if (exact && uq && e.value.IsExact()) {
                // Exactly: A·u = λ·u.
                Q l;
                mpq_set_str(l.q, e.value.exact.c_str(), 10);
                mpq_canonicalize(l.q);
                const QV au = ExactTimes(*exact, *uq, false);
                const QV diff{au[0] - l * (*uq)[0], au[1] - l * (*uq)[1], au[2] - l * (*uq)[2]};
                if (!IsZero(diff))
                    return "eigenvector of " + NumberText(e.value) + ": A·u ≠ λ·u";
                continue;
            }
            if (!IsEigen(f, u, lambda))
                return "eigenvector of " + NumberText(e.value) + ": A·u ≠ λ·u";
            const R error = Length(Plus(Linear(f, u), u, -lambda));
            const R near = std::fabs(lambda - shift) * Length(u);
            if (!std::isnan(shift) && near > 0 && error > 1e-3L * near && std::fabs(lambda - shift) < 1e-6L)
                return "eigenvector of " + NumberText(e.value) + " belongs to a neighbouring eigenvalue";
        }
        // 0, 1 and −1 are taken where rounding may have split a double
        // root or turned it into a complex pair.
        if (!e.value.IsExact() && lambda != 0 && lambda != 1 && lambda != -1) {
            // Within 10⁻⁹, and nearer than a quarter of the way to the next.
            double d = 1e-9 * std::fabs(e.value.value);
            for (const Eigenvalue& other : a.eigenvalues)
                if (&other != &e)
                    d = std::min(d, std::fabs(other.value.value - e.value.value) / 4);
            const double x = e.value.value;
            // At least the double's own spacing: the stated value is the root
            // rounded, half a unit of its last place away at most.
            d = std::max(d, std::fabs(std::nextafter(x, 2 * x) - x));
            const int below = CharacteristicSign(f, exact, x, -d), above = CharacteristicSign(f, exact, x, d),
                      at = CharacteristicSign(f, exact, x);
            // Two roots that the tolerance takes for one (a double root
            // split by rounding) give no sign change at the ends: then a
            // finer look finds one between them.
            bool root = below != above || at == 0 || e.vectors.size() >= 2;
            for (int k = -1000; k <= 1000 && !root; ++k)
                root = CharacteristicSign(f, exact, x, d * k / 1000) != below;
            // A double root that rounding made a complex pair has no sign
            // change at all: then A − λ·I must be singular within 10⁻⁹ of
            // the sizes of its determinant's six products.
            if (!root)
                root = NearlySingular(f, exact, x);
            if (!root)
                return "eigenvalue " + NumberText(e.value) + " is no root of the characteristic polynomial";
        }
    }
    if (directions > 3)
        return "more than three eigenvector directions";
    if (roots > 3)
        return "more than three roots of the characteristic polynomial";
    switch (a.fixed.kind) {
    case FixedPointSet::Kind::Point:
        if (auto s = PointFalse(f, Of(a.fixed.point), "Fixpunkt"); !s.empty())
            return s;
        break;
    case FixedPointSet::Kind::Line:
        for (R t : {0.0L, 1.0L, -2.0L})
            if (auto s = PointFalse(f, Plus(Of(a.fixed.line.point), Of(a.fixed.line.direction), t), "Fixpunktgerade"); !s.empty())
                return s;
        break;
    case FixedPointSet::Kind::Plane: {
        const P n = Of(a.fixed.plane.normal), p0 = PointOf(a.fixed.plane);
        const auto [e1, e2] = Across(n);
        for (const P& q : {p0, Plus(p0, e1), Plus(p0, e2)})
            if (auto s = PointFalse(f, q, "Fixpunktebene"); !s.empty())
                return s;
        break;
    }
    default:
        break;
    }
    for (const LineFamily& l : a.lines)
        if (auto s = LineFamilyFalse(f, exact, l); !s.empty())
            return s;
    for (const PlaneFamily& p : a.planes)
        if (auto s = PlaneFamilyFalse(f, exact, p, entries); !s.empty())
            return s;
    if (a.invertible != (a.determinant.value != 0))
        return "invertible and det disagree";
    return {};
}

} // namespace strict
