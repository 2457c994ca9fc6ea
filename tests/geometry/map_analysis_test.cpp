// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the analysis says about a map, tested by what it claims: a stated
// fixed point is fixed, a stated Fixgerade or Fixebene is mapped onto
// itself, and the map rebuilt from its stated type and parameters is the
// map. The rebuilding is written here from the textbook formulas, apart
// from the code under test.

#include <gtest/gtest.h>

#include <clocale>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "support/composed_maps.h"
#include "geometry/map_analysis.h"

namespace {

using V = std::array<double, 3>;
using M = std::array<double, 9>;

// Takes only the double of each entry, so the checks below work in floating point even where the
// analysis also holds fractions.
V Of(const Vector& v)
{
    return {v[0].value, v[1].value, v[2].value};
}
double Dot(const V& a, const V& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
// Gives a + t·b. With t = −1 it is the difference a − b, and with other t it walks along a line
// from the point a in the direction b.
V Add(const V& a, const V& b, double t = 1)
{
    return {a[0] + t * b[0], a[1] + t * b[1], a[2] + t * b[2]};
}
V Cross(const V& u, const V& v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
double Length(const V& v)
{
    return std::sqrt(Dot(v, v));
}
// A is stored row by row and b is added last, so entry 3·i + j says how much of coordinate j goes
// into coordinate i of the image.
V Apply(const AffineMap& f, const V& p)
{
    V r;
    for (int i = 0; i < 3; ++i)
        r[i] = f.A[3 * i] * p[0] + f.A[3 * i + 1] * p[1] + f.A[3 * i + 2] * p[2] + f.b[i];
    return r;
}
M Identity()
{
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}
// The matrix f·a·bᵀ. Applied to x it gives f·(b·x)·a, which is how the formulas below push a point
// along a by its distance measured with b.
M Outer(const V& a, const V& b, double f)
{
    M m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[3 * r + c] = f * a[r] * b[c];
    return m;
}
// The factor f applies to b alone. Sum(I, I, k − 1) is therefore k·I, and with f = −2 it is −I.
M Sum(const M& a, const M& b, double f = 1)
{
    M m;
    for (int i = 0; i < 9; ++i)
        m[i] = a[i] + f * b[i];
    return m;
}
// Applies b first and a second. The entries are summed up in place, so m has to start as zeros.
M Product(const M& a, const M& b)
{
    M m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[3 * r + c] += a[3 * r + k] * b[3 * k + c];
    return m;
}
// The linear part alone, for directions and for the images of p inside About. It borrows Apply
// with a zero shift.
V Times(const M& a, const V& v)
{
    return Apply({a, {0, 0, 0}}, v);
}
// The turn by φ about u, counter-clockwise seen from its tip (Rodrigues).
M Turn(const V& axis, double degrees)
{
    const double phi = degrees * std::numbers::pi / 180, c = std::cos(phi), s = std::sin(phi);
    // The axis may have any length except zero, since it is divided by its length here.
    const V u{axis[0] / Length(axis), axis[1] / Length(axis), axis[2] / Length(axis)};
    // This matrix times x is the cross product u × x. For u = (0, 0, 1) it takes (1, 0, 0) to (0,
    // 1, 0), which fixes the sense of a positive angle.
    const M cross{0, -u[2], u[1], u[2], 0, -u[0], -u[1], u[0], 0};
    // c·I + (1 − c)·u·uᵀ + s·[u]ₓ. The Outer with factor 0 is the zero matrix, so the inner Sum on
    // the left is just c·I.
    return Sum(Sum(Outer({1, 0, 0}, {1, 0, 0}, 0), Identity(), c), Sum(Outer(u, u, 1 - c), cross, s));
}
// x ↦ x − 2 (n·x − d) n / |n|².
AffineMap PlaneReflection(const Plane& plane)
{
    const V n = Of(plane.normal);
    const double nn = Dot(n, n);
    // Dividing by |n|² makes the result independent of the length of the normal. For n = (0, 0, 2)
    // and d = 2, the plane z = 1, the corner entry is 1 − 2/4 · 4 = −1 and the shift 2·2·2/4 = 2,
    // so z goes to 2 − z and z = 1 stays.
    return {Sum(Identity(), Outer(n, n, -2 / nn)), {2 * plane.d.value * n[0] / nn, 2 * plane.d.value * n[1] / nn, 2 * plane.d.value * n[2] / nn}};
}
// The linear part about the fixed point p: x ↦ p + A (x − p).
AffineMap About(const M& A, const V& p)
{
    // Choosing b = p − A·p makes f(p) = A·p + b = p, whatever A is.
    const V ap = Times(A, p);
    return {A, {p[0] - ap[0], p[1] - ap[1], p[2] - ap[2]}};
}

// The map that the stated type and its parameters describe, from the
// textbook formulas; nothing for the types that name no parameters.
std::optional<AffineMap> Rebuilt(const MapClass& t)
{
    // Read for all types alike, but used just by the cases that have an axis. Turn divides by the
    // length of the direction, so those cases need one that is not zero.
    const V axisPoint = Of(t.axis.point), axis = Of(t.axis.direction);
    switch (t.type) {
    case MapType::Identity:
        return AffineMap{Identity(), {0, 0, 0}};
    case MapType::Translation:
        return AffineMap{Identity(), Of(t.shift)};
    case MapType::Rotation:
    // A half turn goes through its stated angle as well, so an angle other than 180° would show up
    // as a wrong matrix.
    case MapType::HalfTurn:
        return About(Turn(axis, t.angle.value), axisPoint);
    case MapType::Screw: {
        AffineMap f = About(Turn(axis, t.angle.value), axisPoint);
        // Adding to b after the turn has been placed means that the shift is carried out after the
        // turn.
        f.b = Add(f.b, Of(t.shift));
        return f;
    }
    case MapType::Reflection:
        return PlaneReflection(t.plane);
    case MapType::GlideReflection: {
        AffineMap f = PlaneReflection(t.plane);
        f.b = Add(f.b, Of(t.shift));
        return f;
    }
    case MapType::Rotoreflection: {
        // Just the linear part of the reflection is taken. It is multiplied with the turn, and
        // About then places the product so that the stated centre stays fixed.
        const AffineMap s = PlaneReflection(t.plane);
        return About(Product(s.A, Turn(axis, t.angle.value)), Of(t.centre));
    }
    case MapType::PointReflection:
        return About(Sum(Identity(), Identity(), -2), Of(t.centre));
    case MapType::CentralStretch:
        // The linear part is I + (k − 1)·I = k·I.
        return About(Sum(Identity(), Identity(), t.factor.value - 1), Of(t.centre));
    case MapType::Constant:
        // With the zero matrix each point goes to b, the centre.
        return AffineMap{M{}, Of(t.centre)};
    case MapType::PlaneStretch:
    case MapType::ProjectionOntoPlane: {
        // x ↦ x + (k − 1) · (n·x − d) / (n·v) · v
        const double k = t.type == MapType::PlaneStretch ? t.factor.value : 0;
        const V n = Of(t.plane.normal), v = Of(t.direction);
        // The stretch direction must not lie in the plane, or n·v is 0. For n = v = (0, 0, 1), d =
        // 3 and k = 2, f is 1 and z goes to 2z − 3: 3 stays and 4 goes to 5.
        const double f = (k - 1) / Dot(n, v);
        return AffineMap{Sum(Identity(), Outer(v, n, f)), {-f * t.plane.d.value * v[0], -f * t.plane.d.value * v[1], -f * t.plane.d.value * v[2]}};
    }
    case MapType::Shear: {
        // x ↦ x + (n·x − d) · s
        const V n = Of(t.plane.normal), s = Of(t.shift);
        const double d = t.plane.d.value;
        // There is no division by the length of n here, so the normal and the shift belong
        // together: a normal and d twice as long need a shift half as long to describe the same
        // shear.
        return AffineMap{Sum(Identity(), Outer(s, n, 1)), {-d * s[0], -d * s[1], -d * s[2]}};
    }
    case MapType::AxisStretch:
    case MapType::ProjectionOntoLine: {
        // About a point p of the axis u: the part along u (measured across
        // the plane of normal m) stays, the part in the plane is times k.
        const double k = t.type == MapType::AxisStretch ? t.factor.value : 0;
        const V m = Of(t.direction);
        // The matrix is k·I + (1 − k)·u·mᵀ / (m·u). It takes u to k·u + (1 − k)·u = u, and a w
        // with m·w = 0 to k·w. With k = 0 just the part along u is left.
        return About(Sum(Sum(Identity(), Identity(), k - 1), Outer(axis, m, (1 - k) / Dot(m, axis))), axisPoint);
    }
    // The caller skips the comparison for these types. For a similarity it tests AᵀA instead.
    default:
        return std::nullopt;
    }
}

// The largest entry of A by amount, but at least 1. The shift is left out; callers that need it
// multiply it in themselves.
double Scale(const AffineMap& f)
{
    double s = 1;
    for (double x : f.A)
        s = std::max(s, std::fabs(x));
    return s;
}

// The tolerance grows with the size of the numbers that went into the points: 1e-7 for a scale up
// to 1, and 2.5e-5 for a scale of 250.
void ExpectNear(const V& a, const V& b, double scale, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-7 * std::max(1.0, scale)) << what << " coordinate " << i;
}

// p lies on the plane or on the line p0 + t·u.
void ExpectOnPlane(const V& p, const Plane& plane, double scale, const std::string& what)
{
    const V n = Of(plane.normal);
    // Both sides are divided by |n|, so the difference is the distance from the plane as a length,
    // however long the normal is.
    EXPECT_NEAR(Dot(n, p) / Length(n), plane.d.value / Length(n), 1e-7 * std::max(1.0, scale)) << what;
}
void ExpectOnLine(const V& p, const V& p0, const V& u, double scale, const std::string& what)
{
    // |(p − p0) × u| / |u| is the distance of p from the line, whatever the length of u.
    const V c = Cross(Add(p, p0, -1), u);
    EXPECT_NEAR(Length(c) / Length(u), 0, 1e-7 * std::max(1.0, scale)) << what;
}

V Unit(const V& v)
{
    // The vector must not be zero, or the quotients are not numbers.
    const double l = Length(v);
    return {v[0] / l, v[1] / l, v[2] / l};
}

// A few directions and points that sample a family.
const V Samples[] = {{1, 0, 0}, {0.3, -1.2, 2}, {-2, 0.5, 1}};

// A direction at right angles to n: n × s, or n × another sample where s is
// parallel to n.
V Across(const V& n, const V& s)
{
    const V c = Cross(n, s);
    // The test for parallel is relative to both lengths, so long and short vectors are judged
    // alike. For n = s = (1, 0, 0) the product is zero, and n × (0.3, −1.2, 2) = (0, −2, −1.2) is
    // used in its place.
    return Length(c) > 1e-6 * Length(n) * Length(s) ? c : Cross(n, Samples[1]);
}

// Every claim of the analysis, checked against the map.
void CheckClaims(const AffineMap& f, const MapAnalysis& a)
{
    // The rounding error of f(p) grows with the entries of A and with the shift, so the tolerance
    // takes in both, and the checks below add the size of the point.
    const double scale = Scale(f) * std::max(1.0, Length(f.b));
    const auto fixedHere = [&](const V& p, const std::string& what) { ExpectNear(Apply(f, p), p, scale * std::max(1.0, Length(p)), what); };
    switch (a.fixed.kind) {
    case FixedPointSet::Kind::Point:
        fixedHere(Of(a.fixed.point), "Fixpunkt");
        break;
    case FixedPointSet::Kind::Line:
        // An affine map that fixes two points of a line fixes the whole line. The third value
        // tries a point on the other side.
        for (double t : {0.0, 1.0, -3.0})
            fixedHere(Add(Of(a.fixed.line.point), Of(a.fixed.line.direction), t), "Fixpunktgerade");
        break;
    case FixedPointSet::Kind::Plane: {
        const V n = Of(a.fixed.plane.normal);
        // The foot of the plane, n·d / |n|², for which n·p0 = d. For n = (0, 0, 2) and d = 4 it is
        // (0, 0, 2). Adding vectors across n then stays in the plane.
        const V p0{n[0] * a.fixed.plane.d.value / Dot(n, n), n[1] * a.fixed.plane.d.value / Dot(n, n), n[2] * a.fixed.plane.d.value / Dot(n, n)};
        for (const V& s : Samples)
            fixedHere(Add(p0, Across(n, s)), "Fixpunktebene");
        break;
    }
    case FixedPointSet::Kind::Everything:
        for (const V& s : Samples)
            fixedHere(s, "jeder Punkt");
        break;
    case FixedPointSet::Kind::None:
        break;
    }
    // A line p + t·u is a Fixgerade when f(p) and f(p + u) lie on it and
    // differ.
    const auto fixgerade = [&](const V& p, V u, const std::string& what) {
        // With u of length 1 the two sampled points are one unit apart, so the thresholds below do
        // not depend on how long the stated direction is.
        u = Unit(u);
        const V fp = Apply(f, p), fq = Apply(f, Add(p, u));
        const double s = scale * std::max(1.0, Length(p));
        ExpectOnLine(fp, p, u, s, what);
        ExpectOnLine(fq, p, u, s, what);
        // f(p + u) − f(p) is A·u. If it vanished, both images could lie on the line and the line
        // would still not be mapped onto itself.
        EXPECT_GT(Length(Add(fq, fp, -1)), 1e-9 * Length(u)) << what << ": the line falls onto a point";
    };
    for (const LineFamily& l : a.lines) {
        const V u = Of(l.direction), z = Of(l.point);
        switch (l.kind) {
        case LineFamily::Kind::Single:
            fixgerade(Of(l.line.point), Of(l.line.direction), "Fixgerade");
            break;
        case LineFamily::Kind::ParallelTo:
            // The samples serve as points here: a line of direction u through any of them has to
            // qualify.
            for (const V& p : Samples)
                fixgerade(p, u, "parallel");
            break;
        case LineFamily::Kind::ParallelInPlane:
        case LineFamily::Kind::InPlane: {
            // Both kinds need their plane to be set, since it is dereferenced here.
            const V n = Of(l.plane->normal);
            const V p0{n[0] * l.plane->d.value / Dot(n, n), n[1] * l.plane->d.value / Dot(n, n), n[2] * l.plane->d.value / Dot(n, n)};
            // The two kinds differ in the direction. InPlane claims all lines of the plane, so a
            // direction across n is tried; ParallelInPlane claims just those along u.
            for (const V& s : Samples)
                fixgerade(Add(p0, Across(n, s)), l.kind == LineFamily::Kind::InPlane ? Across(n, Samples[2]) : u, "in der Ebene");
            break;
        }
        case LineFamily::Kind::Through:
            // Here the samples serve as directions, with z as the point the lines share.
            for (const V& s : Samples)
                fixgerade(z, s, "durch Z");
            break;
        case LineFamily::Kind::ThroughInPlane:
            for (const V& s : Samples)
                fixgerade(z, Across(Of(l.plane->normal), s), "durch Z in der Ebene");
            break;
        case LineFamily::Kind::MeetingLine:
            // The second coordinate of the sample (0, −1.2, 0.5) picks the point on the axis, and
            // the direction is taken at right angles to the axis.
            for (const V& s : Samples)
                fixgerade(Add(Of(l.line.point), Of(l.line.direction), s[1]), Across(u, s), "schneidet die Achse");
            break;
        case LineFamily::Kind::Joins:
            // The line through a point and its image needs the two to differ, so points that stay
            // in place are passed over.
            for (const V& p : Samples)
                if (Length(Add(Apply(f, p), p, -1)) > 1e-6)
                    fixgerade(p, Add(Apply(f, p), p, -1), "PP′");
            break;
        case LineFamily::Kind::Every:
            // A map that keeps each line also keeps the points where lines cross, so just the
            // identity fits and the type is tested instead of samples.
            EXPECT_EQ(a.type.type, MapType::Identity);
            break;
        }
    }
    // A plane is a Fixebene when the images of three of its points lie on it
    // and do not fall onto a line.
    const auto fixebene = [&](V n, const V& p, const std::string& what) {
        n = Unit(n);
        // The helper axis must not be nearly parallel to n, or the cross product would be tiny.
        // For n = (1, 0, 0) the y axis is used, which gives e1 = (0, 0, 1) and e2 = (0, −1, 0).
        const V e1 = Cross(n, std::fabs(n[0]) < 0.9 * Length(n) ? V{1, 0, 0} : V{0, 1, 0});
        const V e2 = Cross(n, e1);
        const V f0 = Apply(f, p), f1 = Apply(f, Add(p, e1)), f2 = Apply(f, Add(p, e2));
        // Built from doubles alone, which is enough because ExpectOnPlane reads nothing else.
        const Plane plane{{Number{n[0], {}}, Number{n[1], {}}, Number{n[2], {}}}, {Dot(n, p), {}}};
        const double s = scale * std::max(1.0, Length(p));
        for (const V& q : {f0, f1, f2})
            ExpectOnPlane(q, plane, s, what);
        // The cross product of the two image edges is zero exactly when the three images lie on
        // one line.
        EXPECT_GT(Length(Cross(Add(f1, f0, -1), Add(f2, f0, -1))), 1e-9 * Length(e1) * Length(e2)) << what << ": falls onto a line";
    };
    for (const PlaneFamily& p : a.planes) {
        const V u = Of(p.direction);
        switch (p.kind) {
        case PlaneFamily::Kind::Single: {
            const V n = Of(p.plane.normal);
            fixebene(n, V{n[0] * p.plane.d.value / Dot(n, n), n[1] * p.plane.d.value / Dot(n, n), n[2] * p.plane.d.value / Dot(n, n)}, "Fixebene");
            break;
        }
        case PlaneFamily::Kind::Parallel:
            // For this kind the direction is the common normal, and the samples are points the
            // planes pass through.
            for (const V& s : Samples)
                fixebene(u, s, "parallele Ebenen");
            break;
        case PlaneFamily::Kind::ContainingDirection:
            // A normal across u gives a plane that contains the direction u; the sample supplies
            // its point as well.
            for (const V& s : Samples)
                fixebene(Across(u, s), s, "Ebenen parallel zu u");
            break;
        case PlaneFamily::Kind::ContainingLine:
            // A normal at right angles to the line, together with a point of the line, makes the
            // plane contain the whole line.
            for (const V& s : Samples)
                fixebene(Across(Of(p.line.direction), s), Of(p.line.point), "Ebenen durch die Gerade");
            break;
        case PlaneFamily::Kind::Through:
            for (const V& s : Samples)
                fixebene(s, Of(p.point), "Ebenen durch Z");
            break;
        case PlaneFamily::Kind::Every:
            EXPECT_EQ(a.type.type, MapType::Identity);
            break;
        }
    }
    // A · u = λ · u, each entry to within what the entries of u add up to
    // through the columns of A: a badly scaled A must not hide a wrong u.
    for (const Eigenvalue& e : a.eigenvalues)
        for (const Vector& v : e.vectors) {
            const V u = Of(v), au = Times(f.A, u);
            // Each entry of u is weighed by the length of its own column of A plus |λ|. For u =
            // (1, 0, 0), λ = 1 and a y column of 10¹² the size is 1·(1 + 1) = 2, so the huge
            // column that u does not touch loosens nothing.
            double size = 0;
            for (int j = 0; j < 3; ++j)
                size += std::fabs(u[j]) * (Length({f.A[j], f.A[3 + j], f.A[6 + j]}) + std::fabs(e.value.value));
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(au[i], e.value.value * u[i], 1e-7 * size) << "Eigenvektor, entry " << i;
        }
    if (const auto g = Rebuilt(a.type)) {
        SCOPED_TRACE("the map rebuilt from its type");
        // The entries of A are held to the scale of A alone. The shift is not allowed to widen
        // their tolerance; it enters just for b.
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(g->A[i], f.A[i], 1e-7 * Scale(f)) << "A entry " << i;
        ExpectNear(g->b, f.b, scale, "b");
    }
    if (a.type.type == MapType::Similarity) {
        // The first factor is A transposed. For a similarity AᵀA = k²·I, and i % 4 == 0 picks the
        // diagonal entries 0, 4 and 8.
        const M ata = Product({f.A[0], f.A[3], f.A[6], f.A[1], f.A[4], f.A[7], f.A[2], f.A[5], f.A[8]}, f.A);
        const double k2 = a.type.factor.value * a.type.factor.value;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(ata[i], i % 4 == 0 ? k2 : 0, 1e-7 * std::max(1.0, k2));
    }
    // Angle and factor are tested for all types, so a type without them still has to leave finite
    // numbers there.
    for (const double x : {a.determinant.value, a.type.angle.value, a.type.factor.value})
        EXPECT_TRUE(std::isfinite(x));
    // An exact comparison with 0: a map called not invertible must state a determinant of exactly
    // 0, not a small residue.
    EXPECT_EQ(a.invertible, a.determinant.value != 0);
}

// The maps composed, and whether they carry structure finer than the
// tolerance: a factor 1,00001 beside 1 (in a Jordan-like block the two
// eigenvalues split only by 10^−10 in A − I), or a factor 0 that leaves only
// the residues of cos 90° standing. The exact analysis reads these exactly;
// the rounded one, by design, cannot.
// det(A − λ·I) in long double, by the rule of Sarrus: the characteristic
// polynomial, evaluated apart from the code under test.
long double Characteristic(const AffineMap& f, long double l)
{
    const auto a = [&](int r, int c) -> long double { return f.A[3 * r + c] - (r == c ? l : 0); };
    return a(0, 0) * a(1, 1) * a(2, 2) + a(0, 1) * a(1, 2) * a(2, 0) + a(0, 2) * a(1, 0) * a(2, 1) -
           a(0, 2) * a(1, 1) * a(2, 0) - a(0, 1) * a(1, 0) * a(2, 2) - a(0, 0) * a(1, 2) * a(2, 1);
}

// Every real root where the characteristic polynomial changes sign is
// among the stated eigenvalues: none is lost.
void ExpectNoEigenvalueLost(const AffineMap& f, const MapAnalysis& a)
{
    // One more than the largest row sum of absolute values. No eigenvalue is larger than that row
    // sum by amount, so all real roots lie strictly inside −bound to bound. The shear x′ = x + y
    // has the row sum 2 and so the bound 3.
    long double bound = 1;
    for (int r = 0; r < 3; ++r)
        bound = std::max(bound, 1 + std::fabs(static_cast<long double>(f.A[3 * r])) + std::fabs(static_cast<long double>(f.A[3 * r + 1])) +
                                    std::fabs(static_cast<long double>(f.A[3 * r + 2])));
    // The step is bound / 2000, or 0.0015 for a bound of 3. Two roots within one step, or a double
    // root, show no change of sign and are not looked for.
    constexpr int steps = 4000;
    long double previous = -bound, before = Characteristic(f, previous);
    for (int i = 1; i <= steps; ++i) {
        const long double x = -bound + 2 * bound * i / steps, now = Characteristic(f, x);
        // A sample that is exactly a root has no sign, so the steps on either side of it are
        // passed over.
        if ((before < 0) != (now < 0) && before != 0 && now != 0) {
            long double low = previous, high = x;
            // Bisection: low keeps the sign that the polynomial had at the start of the step, high
            // the other. A hundred halvings go beyond what long double can resolve.
            for (int k = 0; k < 100; ++k) {
                const long double mid = (low + high) / 2;
                ((Characteristic(f, mid) < 0) == (before < 0) ? low : high) = mid;
            }
            const double root = static_cast<double>((low + high) / 2);
            // Relative for roots above 1 by amount and absolute below, and ten times wider than
            // the 1e-7 of the claims.
            const bool stated = std::any_of(a.eigenvalues.begin(), a.eigenvalues.end(), [&](const Eigenvalue& e) {
                return std::fabs(e.value.value - root) <= 1e-6 * std::max(1.0, std::fabs(root));
            });
            EXPECT_TRUE(stated) << "the real eigenvalue " << root << " is not stated";
        }
        previous = x;
        before = now;
    }
}

// Adds to the composed maps a mark that the random test reads before it compares the two analyses.
// Once set, it stays set for the whole sequence.
struct Composed : ComposedMaps {
    bool finerThanTolerance = false;

    void Menu(MapKind kind, double factor, std::optional<int> degrees = std::nullopt)
    {
        ComposedMaps::Menu(kind, factor, degrees);
        // The factor counts even for kinds that do not use it. A reflection drawn with factor 0
        // sets the mark too, which merely leaves that sequence out of the comparison.
        finerThanTolerance = finerThanTolerance || factor == 0 || factor == 1.00001;
    }
    // Passes no root form, so this path offers the analysis fractions and doubles; the test of the
    // root field calls AnalyseMap itself.
    MapAnalysis Analysis() const { return AnalyseMap(rounded, exact); }
};

Composed Menu(MapKind kind, double factor = 0, std::optional<int> degrees = std::nullopt)
{
    Composed c;
    c.Menu(kind, factor, degrees);
    return c;
}

} // namespace

TEST(MapAnalysis, HandWorkedTypes)
{
    struct Case {
        const char* name;
        Composed map;
        MapType type;
        FixedPointSet::Kind fixed;
        double angle, factor; // where the type has them
    };
    using K = FixedPointSet::Kind;
    // The composition is taken by value and handed back, so each row of the table owns its map.
    const auto then = [](Composed c, auto step) {
        step(c);
        return c;
    };
    // The moved rotation can be checked by hand: a quarter turn and then (1; 2; 0) asks for x = −y
    // + 1 and y = x + 2, so the new axis passes through (−0.5; 1.5). With (1; 2; −3) the part −3
    // along the axis cannot be taken up this way, and a screw remains.
    const Case cases[] = {
        {"nothing", Composed{}, MapType::Identity, K::Everything, 0, 0},
        {"translation", then(Composed{}, [](Composed& c) { c.Translate({1, 2, -3}); }), MapType::Translation, K::None, 0, 0},
        {"rotation about z by 90°", Menu(MapKind::RotateZAxis, 0, 90), MapType::Rotation, K::Line, 90, 0},
        {"the menu's y rotation by 90° turns by −90° about +y", Menu(MapKind::RotateYAxis, 0, 90), MapType::Rotation, K::Line, -90, 0},
        {"rotation about x by 15°", Menu(MapKind::RotateXAxis, 0, 15), MapType::Rotation, K::Line, 15, 0},
        {"rotation about z by 90° then a translation: a screw",
         then(Menu(MapKind::RotateZAxis, 0, 90), [](Composed& c) { c.Translate({1, 2, -3}); }), MapType::Screw, K::None, 90, 0},
        {"rotation by 90° then a translation across the axis: a rotation about a moved axis",
         then(Menu(MapKind::RotateZAxis, 0, 90), [](Composed& c) { c.Translate({1, 2, 0}); }), MapType::Rotation, K::Line, 90, 0},
        {"reflection in the x axis: a half turn", Menu(MapKind::ReflectXAxis), MapType::HalfTurn, K::Line, 180, 0},
        {"reflection in the x axis, then (0; 2; 4): a half turn about the line through (0; 1; 2)",
         then(Menu(MapKind::ReflectXAxis), [](Composed& c) { c.Translate({0, 2, 4}); }), MapType::HalfTurn, K::Line, 180, 0},
        {"stretch from the y axis by 2, then (1; 0; 1)",
         then(Menu(MapKind::StretchYAxis, 2), [](Composed& c) { c.Translate({1, 0, 1}); }), MapType::AxisStretch, K::Line, 0, 2},
        {"reflection in the xy plane", Menu(MapKind::ReflectXyPlane), MapType::Reflection, K::Plane, 0, 0},
        {"reflection in the xy plane, then up by 10⁹",
         then(Menu(MapKind::ReflectXyPlane), [](Composed& c) { c.Translate({0, 0, 1000000000}); }), MapType::Reflection, K::Plane, 0, 0},
        {"reflection in the xy plane then along x: a glide reflection",
         then(Menu(MapKind::ReflectXyPlane), [](Composed& c) { c.Translate({4, 0, 2}); }), MapType::GlideReflection, K::None, 0, 0},
        {"rotation about z by 90° then the xy reflection: a rotoreflection",
         then(Menu(MapKind::RotateZAxis, 0, 90), [](Composed& c) { c.Menu(MapKind::ReflectXyPlane, 0); }), MapType::Rotoreflection, K::Point, 90, 0},
        {"rotation about x by 45° then reflection in the yz plane",
         then(Menu(MapKind::RotateXAxis, 0, 45), [](Composed& c) { c.Menu(MapKind::ReflectYzPlane, 0); }), MapType::Rotoreflection, K::Point, 45, 0},
        {"reflection in the origin, moved", then(Menu(MapKind::ReflectOrigin), [](Composed& c) { c.Translate({2, 4, -6}); }),
         MapType::PointReflection, K::Point, 0, 0},
        {"stretch from the origin by 250", Menu(MapKind::StretchOrigin, 250), MapType::CentralStretch, K::Point, 0, 250},
        {"stretch by 2 then 2·10⁹ along x", then(Menu(MapKind::StretchOrigin, 2), [](Composed& c) { c.Translate({2000000000, 0, 0}); }),
         MapType::CentralStretch, K::Point, 0, 2},
        {"stretch from the xy plane by 1,00001", Menu(MapKind::StretchXyPlane, 1.00001), MapType::PlaneStretch, K::Plane, 0, 1.00001},
        {"stretch from the x axis by −3", Menu(MapKind::StretchXAxis, -3), MapType::AxisStretch, K::Line, 0, -3},
        {"stretch from the z axis by 0: onto the z axis", Menu(MapKind::StretchZAxis, 0), MapType::ProjectionOntoLine, K::Line, 0, 0},
        {"stretch from the xz plane by 0: onto the xz plane", Menu(MapKind::StretchXzPlane, 0), MapType::ProjectionOntoPlane, K::Plane, 0, 0},
        {"y stretch by 10¹² then a turn by 150° about z: badly scaled, and still every eigenvector right",
         then(Menu(MapKind::StretchXzPlane, 1e12), [](Composed& c) { c.Menu(MapKind::RotateZAxis, 0, 150); }), MapType::Affine, K::Line, 0, 0},
        {"y stretch by 10¹² then −47 along y",
         then(Menu(MapKind::StretchXzPlane, 1e12), [](Composed& c) { c.Translate({0, -47, 0}); }), MapType::PlaneStretch, K::Plane, 0, 1e12},
        {"shear x′ = x + y", then(Composed{}, [](Composed& c) { c.Typed({{1, 1, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}}); }), MapType::Shear, K::Plane, 0, 0},
        {"shear moved along x: no fixed point", then(Composed{}, [](Composed& c) { c.Typed({{1, 1, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 3}}); }),
         MapType::Affine, K::None, 0, 0},
        {"rotation about z by 30° then stretch from the origin by 2",
         then(Menu(MapKind::RotateZAxis, 0, 30), [](Composed& c) { c.Menu(MapKind::StretchOrigin, 2); }), MapType::Similarity, K::Point, 0, 2},
        {"integer matrix ((−1, −2, −3), (0, 0, −1), (−3, −2, 3))",
         then(Composed{}, [](Composed& c) { c.Typed({{-1, -2, -3, 0, 0, -1, -3, -2, 3}, {0, 0, 0}}); }), MapType::Affine, K::Point, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapAnalysis a = c.map.Analysis();
        EXPECT_EQ(a.type.type, c.type);
        EXPECT_EQ(a.fixed.kind, c.fixed);
        // The angle column is compared for these four types alone; in the other rows its 0 is a
        // filler.
        if (c.type == MapType::Rotation || c.type == MapType::Screw || c.type == MapType::HalfTurn || c.type == MapType::Rotoreflection) {
            EXPECT_NEAR(a.type.angle.value, c.angle, 1e-9);
        }
        // A 0 in the table means that no factor is compared, which also covers the two
        // projections.
        if (c.factor != 0) {
            EXPECT_NEAR(a.type.factor.value, c.factor, 1e-9 * std::fabs(c.factor));
        }
        CheckClaims(DescribedMap(c.map), a);
        // Where fractions exist, the doubles are analysed on their own as well and must reach the
        // same type, even for the factor 1,00001.
        if (c.map.exact) {
            SCOPED_TRACE("the rounded analysis");
            const MapAnalysis r = AnalyseRounded(c.map.rounded);
            EXPECT_EQ(r.type.type, c.type);
            EXPECT_EQ(r.fixed.kind, c.fixed);
            CheckClaims(c.map.rounded, r);
        }
    }
}

namespace {

// A seeded random sequence of maps of the menu, translations and typed
// maps (whole-number matrices, shears, projections).
// Turns by multiples of `step` degrees, any whole number where it is 0.
Composed RandomComposition(std::mt19937& random, int step)
{
    // Includes values at which a stretch turns into another type: −1 makes a stretch from the
    // origin a point reflection, and 0 makes a stretch a projection or a constant map.
    static constexpr double factors[] = {-3, -1, -0.5, 0, 0.25, 1.75, 2, 3, 1.00001};
    Composed c;
    const int steps = std::uniform_int_distribution<int>(1, 5)(random);
    for (int s = 0; s < steps; ++s) {
        // Six draws in ten give a map of the menu, two a translation and two a typed map.
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        if (what < 6) {
            const auto kind = static_cast<MapKind>(std::uniform_int_distribution<int>(0, 16)(random));
            // Drawn for rotations and reflections too. The order of the draws decides what a seed
            // stands for, so one draw more or less changes the rest of the sequence.
            const double factor = factors[std::uniform_int_distribution<int>(0, 8)(random)];
            std::optional<int> degrees;
            // Relies on the rotations being the last kinds. With step 90 the multiplier runs from
            // −4 to 4 and with step 15 from −24 to 24, so the angle stays within ±360°.
            if (kind >= MapKind::RotateXAxis)
                degrees = step ? step * std::uniform_int_distribution<int>(-360 / step, 360 / step)(random)
                               : std::uniform_int_distribution<int>(-360, 360)(random);
            c.Menu(kind, factor, degrees);
        } else if (what < 8) {
            std::uniform_int_distribution<std::int32_t> v(-5, 5);
            // A braced list is evaluated from left to right, so the three draws keep their order
            // and the seed gives the same shift again.
            c.Translate({v(random), v(random), v(random)});
        } else {
            std::uniform_int_distribution<int> e(-3, 3);
            AffineMap m;
            for (double& x : m.A)
                x = e(random);
            for (double& x : m.b)
                x = e(random);
            // Replaces the matrix just drawn and keeps b. With 2 beside the first 1 and 1 in the
            // corner it takes (x, y, z) to (x + 2y, y, z) before the shift; with 0 in the corner z
            // is dropped as well.
            if (what == 9) // a shear or a projection: I + x·yᵀ with y·x = 0 or −1
                m.A = {1, static_cast<double>(e(random)), 0, 0, 1, 0, 0, 0, static_cast<double>(std::uniform_int_distribution<int>(0, 1)(random))};
            c.Typed(m);
        }
    }
    return c;
}

} // namespace

TEST(MapAnalysis, ClaimsOfRandomCompositionsHold)
{
    for (const int step : {90, 0})
        for (unsigned seed = 1; seed <= 1500; ++seed) {
            std::mt19937 random(seed);
            const Composed c = RandomComposition(random, step);
            // The seed and the recorded steps go into each failure message, so that the sequence
            // can be set up again by itself.
            SCOPED_TRACE("seed " + std::to_string(seed) + (step ? " quarter turns" : "") + ":" + c.steps);
            const MapAnalysis a = c.Analysis();
            // The analysis must use the fractions whenever there are any and must not claim
            // exactness without them.
            EXPECT_EQ(a.exact, c.exact.has_value());
            CheckClaims(DescribedMap(c), a);
            ExpectNoEigenvalueLost(DescribedMap(c), a);
            if (a.exact) {
                // What the fractions decide is given as fractions.
                const auto exact = [](const Vector& v) { return v[0].IsExact() && v[1].IsExact() && v[2].IsExact(); };
                EXPECT_TRUE(a.determinant.IsExact());
                if (a.fixed.kind == FixedPointSet::Kind::Point) {
                    EXPECT_TRUE(exact(a.fixed.point));
                }
                if (a.fixed.kind == FixedPointSet::Kind::Line) {
                    EXPECT_TRUE(exact(a.fixed.line.point) && exact(a.fixed.line.direction));
                }
                if (a.fixed.kind == FixedPointSet::Kind::Plane) {
                    EXPECT_TRUE(exact(a.fixed.plane.normal) && a.fixed.plane.d.IsExact());
                }
            }
            if (c.exact && !c.finerThanTolerance) {
                // Fractions and doubles tell the same story where the
                // doubles are the fractions rounded.
                const MapAnalysis r = AnalyseRounded(c.rounded);
                CheckClaims(c.rounded, r);
                ExpectNoEigenvalueLost(c.rounded, r);
                EXPECT_EQ(r.type.type, a.type.type);
                EXPECT_EQ(r.fixed.kind, a.fixed.kind);
                // Compares how many eigenvalues are stated; their values have been tested against
                // each map above.
                EXPECT_EQ(r.eigenvalues.size(), a.eigenvalues.size());
            }
        }
}


// Turns by multiples of 15°, analysed in the field of square roots: every
// claim holds of the map as meant, and the map rebuilt from the stated type
// is that map (CheckClaims); beyond textbook sizes the rounding speaks, of
// the doubles.
TEST(MapAnalysis, ClaimsOfRandomRootFieldCompositionsHold)
{
    int exact = 0;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        std::mt19937 random(seed);
        const Composed c = RandomComposition(random, 15);
        SCOPED_TRACE("seed " + std::to_string(seed) + ":" + c.steps);
        const MapAnalysis a = AnalyseMap(c.rounded, c.exact, c.Root());
        // An analysis that fell back on rounding speaks of the doubles, so its claims are tested
        // against the doubles and not against the map as meant.
        const AffineMap described = a.exact ? DescribedMap(c) : c.rounded;
        CheckClaims(described, a);
        ExpectNoEigenvalueLost(described, a);
        // Adds 1 for each analysis marked as intended, since a bool counts as 0 or 1.
        exact += a.intended;
    }
    // Most such compositions are of textbook size: the field is tried.
    EXPECT_GT(exact, 300);
}

TEST(MapAnalysis, DeterminantByHand)
{
    // The determinant is given twice, as a double for the rounded analysis and as the text of the
    // reduced fraction for the exact one.
    struct Case { const char* name; MatrixArray A; double det; const char* exact; };
    // The stretch by 1.75 = 7/4 multiplies volumes by its cube, 343/64 = 5.359375.
    const Case cases[] = {
        {"identity", IdentityMap().A, 1, "1"},
        {"reflection in a plane", MapMatrix(MapKind::ReflectXyPlane), -1, "-1"},
        {"reflection in the origin", MapMatrix(MapKind::ReflectOrigin), -1, "-1"},
        {"reflection in an axis", MapMatrix(MapKind::ReflectXAxis), 1, "1"},
        {"stretch 1.75 from the origin", MapMatrix(MapKind::StretchOrigin, 1.75), 5.359375, "343/64"},
        {"projection onto the xy plane", {1, 0, 0, 0, 1, 0, 0, 0, 0}, 0, "0"},
        {"shear", {1, 2, 0, 0, 1, 0, 0, 0, 1}, 1, "1"},
        // 2·(3·2 − 2·1) − 0 + 1·(1·1 − 3·1) = 8 − 2
        {"full matrix", {2, 0, 1, 1, 3, 2, 1, 1, 2}, 6, "6"},
        // A singular one whose rows are dependent: row 3 = row 1 + row 2.
        {"dependent rows", {1, 2, 3, 4, 5, 6, 5, 7, 9}, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AffineMap map{c.A, {0, 0, 0}};
        // The decimals of the entries give the analysis its fractions, so the determinant can be
        // compared as text without a tolerance.
        const MapAnalysis exact = AnalyseMap(map, ShortestDecimalsOf(map));
        EXPECT_EQ(exact.determinant.exact, c.exact);
        EXPECT_EQ(exact.invertible, c.det != 0);
        const MapAnalysis rounded = AnalyseRounded(map);
        EXPECT_NEAR(rounded.determinant.value, c.det, 1e-12);
        // The value may be off by 1e-12, but the decision may not: the dependent rows must be
        // recognised as singular from the doubles too.
        EXPECT_EQ(rounded.invertible, c.det != 0);
    }
}
