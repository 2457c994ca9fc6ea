// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/map_analysis.h"

#include "geometry/claim_check.h"
#include "geometry/real_roots.h"

#include <Eigen/Dense>
#include <mpfr.h>

#include <memory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>

// One analysis, written once for two kinds of numbers: fractions, where
// every test is exact, and doubles, where rank and equality are decided as
// map_analysis.h says. Each kind is a "field" with the few operations that
// need to know which it is: solving a linear system, finding the real
// eigenvalues, comparing, and turning results into Numbers.

namespace {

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

double Norm(const V3<double>& v)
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


// ---------------------------------------------------------------- fractions

// What the exact kinds of numbers share: every test is exact, no scale is
// needed, nothing is snapped.
template <class T>
struct ExactOperations {
    using S = T;
    static S Of(long v) { return S(v); }
    static bool Zero(const S& x, double /*scale*/) { return x.IsZero(); }
    static bool Same(const S& x, const S& y, double /*scale*/) { return x == y; }
    static bool Is(const S& x, long v) { return x == S(v); }
    static bool ZeroVector(const V3<S>& v, double /*scale*/) { return v[0].IsZero() && v[1].IsZero() && v[2].IsZero(); }
    static double ToDouble(const S& x) { return x.ToDouble(); }
    static double Size(const S& x) { return std::fabs(x.ToDouble()); }
    static V3<S> Snap(const V3<S>& v, const V3<double>& /*weights*/, double /*floor*/) { return v; }
    static double Snap(double x, double /*weight*/, double /*floor*/) { return x; }
    static Solution<S> Solve(const M3<S>& M, const V3<S>& rhs, const V3<double>& /*columnScale*/) { return GaussJordan(M, rhs); }
};

struct ExactField : ExactOperations<Rational> {
    static Number ToNumber(const S& x) { return {x.ToDouble(), x.Text()}; }

    // Whole numbers without a common divisor, the first one that is not 0
    // positive: (3; 1; 2), not (1; 1/3; 2/3).
    static V3<S> Canonical(V3<S> v, const V3<double>& /*weights*/ = {1, 1, 1})
    {
        Rational lcm(1), gcd(0);
        for (const S& x : v)
            if (!x.IsZero())
                lcm = Rational::Lcm(lcm, x.Denominator());
        for (S& x : v) {
            x = x * lcm;
            if (!x.IsZero())
                gcd = gcd.IsZero() ? Abs(x) : Rational::Gcd(gcd, x);
        }
        const S* first = std::find_if(v.begin(), v.end(), [](const S& x) { return !x.IsZero(); });
        if (first == v.end())
            return v;
        if (first->Sign() < 0)
            gcd = -gcd;
        for (S& x : v)
            x = x / gcd;
        return v;
    }
    // A vector made canonical, as Numbers.
    static Vector Direction(const V3<S>& c)
    {
        return {ToNumber(c[0]), ToNumber(c[1]), ToNumber(c[2])};
    }
};

// ------------------------------------------------------------------ doubles

struct RoundedField {
    using S = double;
    static S Of(long v) { return static_cast<double>(v); }
    static bool Zero(double x, double scale) { return std::fabs(x) <= Tolerance * std::max(1.0, scale); }
    static bool Same(double x, double y, double scale) { return Zero(x - y, std::max({scale, std::fabs(x), std::fabs(y)})); }
    // The eigenvalues 0, 1 and −1 are taken exactly where the tolerance
    // finds them (RoundedEigenvalues), so they compare exactly.
    static bool Is(double x, long v) { return x == static_cast<double>(v); }
    static bool ZeroVector(const V3<S>& v, double scale) { return std::sqrt(Dot(v, v)) <= Tolerance * std::max(1.0, scale); }
    static double ToDouble(double x) { return x; }
    static double Size(double x) { return std::fabs(x); }
    static Number ToNumber(double x) { return {x == 0 ? 0.0 : x, {}}; }
    // A coordinate is a residue of rounding, and 0, when what it adds to
    // the map's image of the point, through its column of A (weights) and
    // as itself, is below RoundingLevel of the point's whole image and of
    // floor (at least 1, the unit of the coordinates, and |b|). A point
    // 4,7·10⁻¹¹ along an axis that A stretches by 10¹² is no residue.
    static V3<S> Snap(V3<S> v, const V3<double>& weights, double floor)
    {
        double total = floor;
        for (int i = 0; i < 3; ++i)
            total = std::max(total, std::fabs(v[i]) * (1 + weights[i]));
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += std::fabs(v[i]) * (1 + weights[i]);
        total = std::max(total, sum);
        for (int i = 0; i < 3; ++i)
            v[i] = std::fabs(v[i]) * (1 + weights[i]) <= RoundingLevel * total ? 0.0 : v[i];
        return v;
    }
    static S Snap(double x, double weight, double floor)
    {
        return std::fabs(x) * (1 + weight) <= RoundingLevel * std::max(1.0, floor) ? 0.0 : x;
    }

    // By the singular value decomposition of M · D, D scaling column j to
    // 1 / columnScale[j]: the rank counts the singular values above the
    // tolerance; the solution is the least-squares one, accepted when its
    // residual is within the tolerance of the right-hand side's scale.
    static Solution<S> Solve(const M3<S>& M, const V3<S>& rhs, const V3<double>& columnScale)
    {
        Eigen::Matrix3d m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m(r, c) = M[3 * r + c];
        Eigen::Vector3d d;
        for (int c = 0; c < 3; ++c)
            d(c) = columnScale[c] > 0 ? 1 / columnScale[c] : 1;
        const Eigen::Matrix3d md = m * d.asDiagonal();
        const Eigen::JacobiSVD<Eigen::Matrix3d> svd(md, Eigen::ComputeFullU | Eigen::ComputeFullV);
        const Eigen::Vector3d sigma = svd.singularValues();
        const Eigen::Vector3d r(rhs[0], rhs[1], rhs[2]);
        int rank = 0;
        while (rank < 3 && sigma(rank) > RoundingLevel)
            ++rank;
        Eigen::Vector3d y = Eigen::Vector3d::Zero();
        for (int i = 0; i < rank; ++i)
            y += svd.matrixV().col(i) * (svd.matrixU().col(i).dot(r) / sigma(i));
        const Eigen::Vector3d x = d.asDiagonal() * y;
        double weight = 0;
        for (int c = 0; c < 3; ++c)
            weight += columnScale[c] * std::fabs(x(c));
        Solution<S> s;
        s.consistent = (m * x - r).norm() <= Tolerance * (1 + r.norm() + weight);
        s.point = {x(0), x(1), x(2)};
        for (int i = rank; i < 3; ++i) {
            const Eigen::Vector3d v = d.asDiagonal() * svd.matrixV().col(i);
            s.null.push_back({v(0), v(1), v(2)});
        }
        return s;
    }

    // Largest entry 1, the first one that is not 0 positive, and what is
    // below the tolerance 0. With weights (the sizes of the columns of A
    // that an entry multiplies) an entry is judged by what it adds: after a
    // stretch by 10^12 along y, the y of (1; 5,8·10⁻¹³; 0) moves A · v by
    // 0,58 and is no residue.
    static V3<S> Canonical(V3<S> v, const V3<double>& weights = {1, 1, 1})
    {
        double largest = 0, total = 0;
        for (int i = 0; i < 3; ++i) {
            largest = std::max(largest, std::fabs(v[i]));
            total += std::fabs(v[i]) * weights[i];
        }
        if (largest == 0)
            return v;
        for (int i = 0; i < 3; ++i)
            v[i] = std::fabs(v[i]) * weights[i] <= Tolerance * total ? 0.0 : v[i] / largest;
        const auto first = std::find_if(v.begin(), v.end(), [](double x) { return x != 0; });
        if (first != v.end() && *first < 0)
            for (double& x : v)
                x = -x + 0.0;
        return v;
    }
    // A vector made canonical, as Numbers.
    static Vector Direction(const V3<S>& c)
    {
        return {ToNumber(c[0]), ToNumber(c[1]), ToNumber(c[2])};
    }
};

// ------------------------------------------------------------ square roots

struct RootField : ExactOperations<Surd> {
    static Number ToNumber(const S& x)
    {
        if (const auto q = x.AsRational())
            return ExactField::ToNumber(*q);
        return {x.ToDouble(), x.Text(), 0, true};
    }
    static std::size_t TermCount(const V3<S>& v)
    {
        return v[0].TermCount() + v[1].TermCount() + v[2].TermCount();
    }
    // Whole coefficients without a common divisor, the first entry that is
    // not 0 positive, and of the multiples that give that the one with the
    // fewest and smallest terms: (√3; 1; 0), not (3; √3; 0) or (1; √3/3; 0).
    static V3<S> Canonical(const V3<S>& v, const V3<double>& /*weights*/ = {1, 1, 1})
    {
        if (v[0].AsRational() && v[1].AsRational() && v[2].AsRational()) {
            const V3<Rational> q = ExactField::Canonical({*v[0].AsRational(), *v[1].AsRational(), *v[2].AsRational()});
            return {Surd(q[0]), Surd(q[1]), Surd(q[2])};
        }
        std::optional<V3<S>> best;
        Rational bestSize;
        // Divided by an entry of the fewest terms: the others give longer
        // vectors, and each quotient by a sum of roots costs several products.
        std::size_t fewest = 99;
        for (const S& e : v)
            if (!e.IsZero())
                fewest = std::min(fewest, e.TermCount());
        for (const S& e : v) {
            if (e.IsZero() || e.TermCount() != fewest)
                continue;
            V3<S> w{v[0] / e, v[1] / e, v[2] / e};
            Rational lcm(1), gcd(0);
            for (const S& x : w)
                for (const Surd::Term& t : x.Terms())
                    lcm = Rational::Lcm(lcm, t.coefficient.Denominator());
            for (S& x : w) {
                x = x * Surd(lcm);
                for (const Surd::Term& t : x.Terms())
                    gcd = gcd.IsZero() ? Abs(t.coefficient) : Rational::Gcd(gcd, t.coefficient);
            }
            const auto first = std::find_if(w.begin(), w.end(), [](const S& x) { return !x.IsZero(); });
            if (first->Sign() < 0)
                gcd = -gcd;
            Rational size(0);
            for (S& x : w) {
                x = x / Surd(gcd);
                for (const Surd::Term& t : x.Terms())
                    size = std::max(size, Abs(t.coefficient), [](const Rational& a, const Rational& b) { return a < b; });
            }
            if (!best || TermCount(w) < TermCount(*best) || (TermCount(w) == TermCount(*best) && size < bestSize)) {
                best = w;
                bestSize = size;
            }
        }
        return best ? *best : v;
    }
    static Vector Direction(const V3<S>& c)
    {
        return {ToNumber(c[0]), ToNumber(c[1]), ToNumber(c[2])};
    }
};

// ------------------------------------------------------- the analysis itself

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

// ------------------------------------------------------- real eigenvalues

// The doubles of A as the fractions they are.
M3<Rational> FractionsOf(const MatrixArray& A)
{
    M3<Rational> q;
    for (int i = 0; i < 9; ++i)
        q[i] = Rational::OfDouble(A[i]);
    return q;
}

// The real eigenvalues of the doubles A. Candidates are the real roots of
// the characteristic polynomial of the doubles, found exactly (a small
// eigenvalue beside a large one keeps all its digits, where a solver on the
// doubles would carry the large one's rounding), and the real parts of
// Eigen's real Schur form (a root that rounding has split into a complex
// pair). A candidate counts when A − λ·I is singular within the tolerance.
// 0, 1 and −1 are taken exactly where A, A − I or A + I is singular and a
// candidate lies as near as rounding can split a double root; not 0 where
// A is invertible. Values are one when they differ by less than the
// tolerance of their size.
std::vector<double> RoundedEigenvalues(const Analyser<RoundedField>& a, const std::vector<IsolatedRoot>& exactRoots, bool invertible)
{
    Eigen::Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = a.A[3 * r + c];
    const Eigen::EigenSolver<Eigen::Matrix3d> solver(m, false);
    std::vector<double> candidates;
    int realCount = 0;
    for (const IsolatedRoot& root : exactRoots) {
        candidates.push_back(root.Approximate());
        realCount += root.multiplicity;
    }
    const std::size_t roots = candidates.size();
    const auto near = [](double x, double target) { return std::fabs(x - target) <= std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(target)); };
    // The solver's values carry the rounding of the largest entries (up to
    // about 10⁻¹⁶ of |A|): they are wanted only where the doubles have a
    // complex pair, which may be a double root that rounding has split (a
    // half turn's −1), and not where they are an exact root, rounded.
    // One whose error bound leaves it fewer than six digits only tells
    // that a root of 0, 1 or −1 may lie there.
    const double solverError = 1e-15 * m.norm();
    std::vector<double> hints;
    for (int i = 0; i < 3 && realCount < 3; ++i) {
        const double v = solver.eigenvalues()(i).real();
        if (std::fabs(solver.eigenvalues()(i).imag()) > std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(v)) + solverError)
            continue; // a true complex pair: its real part is no eigenvalue
        if (std::any_of(candidates.begin(), candidates.begin() + static_cast<long>(roots),
                        [&](double x) { return near(v, x) || std::fabs(v - x) <= solverError; }))
            continue;
        (solverError <= std::sqrt(RoundingLevel) * std::fabs(v) ? candidates : hints).push_back(v);
    }
    std::vector<double> values;
    for (const double v : candidates)
        if (std::isfinite(v) && a.Rank(v) < 3)
            values.push_back(v);
    for (const double target : {0.0, 1.0, -1.0}) {
        if ((target == 0 && invertible) || a.Rank(target) == 3)
            continue;
        if (std::none_of(candidates.begin(), candidates.end(), [&](double v) { return near(v, target); }) &&
            std::none_of(hints.begin(), hints.end(), [&](double v) { return std::fabs(v - target) <= solverError; }))
            continue;
        values.erase(std::remove_if(values.begin(), values.end(), [&](double v) { return near(v, target); }), values.end());
        values.push_back(target);
    }
    std::sort(values.begin(), values.end());
    std::vector<double> distinct;
    for (const double v : values)
        if (distinct.empty() || std::fabs(v - distinct.back()) > Tolerance * std::max(std::fabs(v), std::fabs(distinct.back())))
            distinct.push_back(v);
        else if (v == 0 || v == 1 || v == -1)
            distinct.back() = v;
    return distinct;
}

// How often each value is a root of the doubles' characteristic
// polynomial: the real roots nearest to it, as near as rounding can split a
// double root, each with its multiplicity, and the complex pair where that
// is as near (rounding may have made a double root one).
std::vector<int> RoundedMultiplicities(const M3<double>& A, const std::vector<double>& values, const std::vector<IsolatedRoot>& roots)
{
    std::vector<int> counts(values.size(), 0);
    const auto nearest = [&](double x) -> int {
        int best = -1;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double window = std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(values[i]));
            if (std::fabs(x - values[i]) <= window && (best < 0 || std::fabs(x - values[i]) < std::fabs(x - values[static_cast<std::size_t>(best)])))
                best = static_cast<int>(i);
        }
        return best;
    };
    int real = 0;
    for (const IsolatedRoot& root : roots) {
        real += root.multiplicity;
        if (const int i = nearest(root.Approximate()); i >= 0)
            counts[static_cast<std::size_t>(i)] += root.multiplicity;
    }
    if (real == 1) {
        Eigen::Matrix3d m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m(r, c) = A[3 * r + c];
        const Eigen::EigenSolver<Eigen::Matrix3d> solver(m, false);
        for (int k = 0; k < 3; ++k) {
            const std::complex<double> z = solver.eigenvalues()(k);
            if (z.imag() <= 0)
                continue;
            const int i = nearest(z.real());
            if (i >= 0 && z.imag() <= std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(z.real())))
                counts[static_cast<std::size_t>(i)] += 2;
        }
    }
    return counts;
}

Rational ExactDeterminant(const M3<Rational>& A)
{
    const auto e = [&](int r, int c) -> const Rational& { return A[3 * r + c]; };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// A number of MPFR's, freed with its scope.
class Big {
public:
    explicit Big(mpfr_prec_t bits) { mpfr_init2(x_, bits); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpfr_clear(x_); }
    mpfr_ptr operator*() { return x_; }
    mpfr_srcptr operator*() const { return x_; }

private:
    mpfr_t x_;
};

// What an irrational eigenvalue λ of an exact A gives: its value, an
// eigenvector u of A and one n of Aᵀ (largest entry 1, the first one that
// is not 0 positive), and n · b / (1 − λ), the right-hand side of the one
// plane with normal n that the map keeps.
struct SimpleEigen {
    double value = 0;
    V3<double> right{}, left{};
    double planeD = 0;
};

// The kernel of A − λ·I (or of its transpose) for a simple root λ: the
// largest cross product of two of its rows. Computed with MPFR from the
// root's interval, narrowed and at twice the bits until that product stands
// far above what the interval's width can change of it, so that two roots
// 10⁻¹⁰ apart each get their own vector.
V3<double> KernelOfSimpleRoot(const M3<Rational>& A, const Polynomial& chi, IsolatedRoot& root, bool transposed,
                              const V3<Rational>* b, double* planeD)
{
    for (mpfr_prec_t bits = 128;; bits *= 2) {
        Narrow(chi, root, static_cast<int>(bits));
        const mpfr_prec_t p = bits + 64;
        Big lambda(p);
        RootValue(root, *lambda);
        std::array<std::array<std::unique_ptr<Big>, 3>, 3> m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                m[r][c] = std::make_unique<Big>(p);
                mpfr_set_q(**m[r][c], (transposed ? A[3 * c + r] : A[3 * r + c]).Get(), MPFR_RNDN);
                if (r == c)
                    mpfr_sub(**m[r][c], **m[r][c], *lambda, MPFR_RNDN);
            }
        // Each pair of rows: their cross product, and the product of their
        // lengths, against which it is judged.
        std::array<std::unique_ptr<Big>, 3> best;
        Big bestSize(p), size(p), t(p), scale(p), bestScale(p);
        mpfr_set_zero(*bestSize, 1);
        mpfr_set_zero(*bestScale, 1);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                std::array<std::unique_ptr<Big>, 3> c;
                for (int k = 0; k < 3; ++k) {
                    const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
                    c[k] = std::make_unique<Big>(p);
                    mpfr_mul(**c[k], **m[i][k1], **m[j][k2], MPFR_RNDN);
                    mpfr_mul(*t, **m[i][k2], **m[j][k1], MPFR_RNDN);
                    mpfr_sub(**c[k], **c[k], *t, MPFR_RNDN);
                }
                mpfr_hypot(*size, **c[0], **c[1], MPFR_RNDN);
                mpfr_hypot(*size, *size, **c[2], MPFR_RNDN);
                if (mpfr_cmp(*size, *bestSize) > 0) {
                    mpfr_set(*bestSize, *size, MPFR_RNDN);
                    Big ri(p), rj(p);
                    mpfr_hypot(*ri, **m[i][0], **m[i][1], MPFR_RNDN);
                    mpfr_hypot(*ri, *ri, **m[i][2], MPFR_RNDN);
                    mpfr_hypot(*rj, **m[j][0], **m[j][1], MPFR_RNDN);
                    mpfr_hypot(*rj, *rj, **m[j][2], MPFR_RNDN);
                    mpfr_mul(*bestScale, *ri, *rj, MPFR_RNDN);
                    best = std::move(c);
                }
            }
        // Far above: the product at least 2^−bits/2 of the rows' lengths.
        mpfr_mul_2si(*scale, *bestScale, -static_cast<long>(bits / 2), MPFR_RNDN);
        if (best[0] && (mpfr_cmp(*bestSize, *scale) > 0 || bits >= 8192)) {
            // Largest entry 1, the first one that is not 0 positive.
            int largest = 0;
            for (int k = 1; k < 3; ++k)
                if (mpfr_cmpabs(**best[k], **best[largest]) > 0)
                    largest = k;
            Big divisor(p);
            mpfr_abs(*divisor, **best[largest], MPFR_RNDN);
            const int first = mpfr_zero_p(**best[0]) ? (mpfr_zero_p(**best[1]) ? 2 : 1) : 0;
            if (mpfr_sgn(**best[first]) < 0)
                mpfr_neg(*divisor, *divisor, MPFR_RNDN);
            V3<double> v;
            for (int k = 0; k < 3; ++k) {
                mpfr_div(**best[k], **best[k], *divisor, MPFR_RNDN);
                v[k] = mpfr_get_d(**best[k], MPFR_RNDN) + 0.0;
            }
            if (b && planeD) {
                // n · b / (1 − λ), with n as it is written.
                Big d(p), term(p);
                mpfr_set_zero(*d, 1);
                for (int k = 0; k < 3; ++k) {
                    mpfr_mul_q(*term, **best[k], (*b)[k].Get(), MPFR_RNDN);
                    mpfr_add(*d, *d, *term, MPFR_RNDN);
                }
                mpfr_ui_sub(*t, 1, *lambda, MPFR_RNDN);
                mpfr_div(*d, *d, *t, MPFR_RNDN);
                *planeD = mpfr_get_d(*d, MPFR_RNDN) + 0.0;
            }
            return v;
        }
    }
}

SimpleEigen EigenOfSimpleRoot(const M3<Rational>& A, const V3<Rational>& b, const Polynomial& chi, IsolatedRoot root)
{
    SimpleEigen e;
    e.right = KernelOfSimpleRoot(A, chi, root, false, nullptr, nullptr);
    e.left = KernelOfSimpleRoot(A, chi, root, true, &b, &e.planeD);
    e.value = root.Approximate();
    return e;
}

// ---------------------------------------------------------- classification

// The degrees as a Number: exact where cos is one of 0, ±1/2, ±1.
Number AngleNumber(const Rational& cosine, int sineSign)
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

Number AngleNumber(double, int) { return {}; }

// Exact where cos is that of a multiple of 15°.
Number AngleNumber(const Surd& cosine, int sineSign)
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

Analyser<RoundedField> RoundedAnalyser(const AffineMap& map)
{
    Analyser<RoundedField> a{map.A, map.b, {}, {}, 0};
    for (int j = 0; j < 3; ++j) {
        a.columnNorm[j] = Norm({map.A[j], map.A[3 + j], map.A[6 + j]});
        a.rowNorm[j] = Norm({map.A[3 * j], map.A[3 * j + 1], map.A[3 * j + 2]});
    }
    a.bSize = Norm(map.b);
    return a;
}

// What one eigenvalue adds, checked apart, to the analysis.
void Merge(const MapAnalysis& part, MapAnalysis& out)
{
    out.eigenvalues.insert(out.eigenvalues.end(), part.eigenvalues.begin(), part.eigenvalues.end());
    out.lines.insert(out.lines.end(), part.lines.begin(), part.lines.end());
    out.planes.insert(out.planes.end(), part.planes.begin(), part.planes.end());
    out.undecided.lines = out.undecided.lines || part.undecided.lines;
    out.undecided.planes = out.undecided.planes || part.undecided.planes;
    out.undecided.eigenvalues = out.undecided.eigenvalues || part.undecided.eigenvalues;
}

// An irrational eigenvalue of an exact map: the vector, the one Fixgerade
// along it (through the fixed point, where there is just one) and the one
// Fixebene across it (unless A flattens it: its normal is at right angles
// to A's kernel). Where 1 is also an eigenvalue, the Fixgeraden come from
// the rounded analysis; each statement is checked against the map.
void AddIrrationalEigenvalue(const Analyser<RoundedField>& near, const AffineMap& described, const SimpleEigen& e,
                             const Solution<Rational>& fixed, MapAnalysis& out)
{
    MapAnalysis part;
    part.eigenvalues.push_back({{e.value, {}}, {RoundedField::Direction(e.right)}});
    if (fixed.consistent && fixed.null.empty()) {
        const V3<double> p{fixed.point[0].ToDouble(), fixed.point[1].ToDouble(), fixed.point[2].ToDouble()};
        part.lines.push_back({LineFamily::Kind::Single, near.MakeLine(p, e.right), {}, {}, {}});
    } else {
        Solution<double> roundedFixed;
        near.Fixed(roundedFixed);
        near.LinesOf(e.value, {e.right}, roundedFixed, part.lines);
    }
    if (out.invertible)
        part.planes.push_back({PlaneFamily::Kind::Single, {RoundedField::Direction(e.left), {e.planeD, {}}}, {}, {}, {}});
    KeepWhatHolds(described, part);
    Merge(part, out);
}

} // namespace

namespace {

bool OutOfRoundedRange(const AffineMap& map)
{
    const auto out = [](double v) { return v != 0 && (std::fabs(v) > RoundedRange || std::fabs(v) < 1 / RoundedRange); };
    return std::any_of(map.A.begin(), map.A.end(), out) || std::any_of(map.b.begin(), map.b.end(), out);
}

// det (A − λ·I) of the doubles, exactly, and whether it tells an invertible
// matrix: its size against the sum of the sizes of its six products, each
// entry counted with what it is formed from (|a_ij|, and |λ| on the
// diagonal: cos 360° − 1 is a residue, not a number known to its own size),
// is above what rounding each entry leaves of a matrix that is singular.
// Scaling a row or a column changes both alike: a stretch by 10¹² or 10⁻¹²
// after a turn stays invertible.
std::pair<Rational, bool> RoundedDeterminant(const M3<Rational>& fractions, const Rational& lambda = Rational(0))
{
    const M3<Rational> shifted = Shifted(fractions, lambda);
    const Rational det = ExactDeterminant(shifted);
    M3<Rational> sizes;
    for (int i = 0; i < 9; ++i)
        sizes[i] = Abs(fractions[i]) + (i % 4 == 0 ? Abs(lambda) : Rational(0));
    const auto a = [&](int r, int c) -> const Rational& { return sizes[3 * r + c]; };
    const Rational permanent = a(0, 0) * (a(1, 1) * a(2, 2) + a(1, 2) * a(2, 1)) + a(0, 1) * (a(1, 0) * a(2, 2) + a(1, 2) * a(2, 0)) +
                               a(0, 2) * (a(1, 0) * a(2, 1) + a(1, 1) * a(2, 0));
    return {det, !permanent.IsZero() && (Abs(det) / permanent).ToDouble() > RoundingLevel};
}

// Every real root of the doubles' characteristic polynomial that stands
// apart from the others is near a stated eigenvalue: otherwise one was not
// found, and the Fixgeraden and Fixebenen of it are missing too.
void CheckNoneMissing(const std::vector<IsolatedRoot>& roots, MapAnalysis& out)
{
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const double x = roots[i].Approximate();
        const double near = std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(x));
        const auto close = [&](double y) { return std::fabs(x - y) <= near; };
        const bool apart = (i == 0 || !close(roots[i - 1].Approximate())) && (i + 1 == roots.size() || !close(roots[i + 1].Approximate()));
        const bool stated = std::any_of(out.eigenvalues.begin(), out.eigenvalues.end(), [&](const Eigenvalue& e) {
            return std::fabs(e.value.value - x) <= std::max(near, Tolerance * std::fabs(x));
        });
        if (apart && !stated)
            out.undecided.eigenvalues = out.undecided.lines = out.undecided.planes = true;
    }
}

} // namespace


MapAnalysis AnalyseRounded(const AffineMap& map)
{
    MapAnalysis out;
    out.exact = false;
    if (OutOfRoundedRange(map)) {
        M3<Rational> A;
        for (int i = 0; i < 9; ++i)
            A[i] = Rational::OfDouble(map.A[i]);
        const Rational det = ExactDeterminant(A);
        out.outOfRange = true;
        out.determinant = {det.ToDouble(), det.Text()};
        out.invertible = !det.IsZero();
        return out;
    }
    const Analyser<RoundedField> a = RoundedAnalyser(map);
    const M3<Rational> fractions = FractionsOf(map.A);
    Solution<double> fixedSolution;
    out.fixed = a.Fixed(fixedSolution);
    // A − I too far from singular for rounding has one fixed point, whatever
    // the scaled columns say: the one of the doubles, solved exactly.
    if (out.fixed.kind != FixedPointSet::Kind::Point && RoundedDeterminant(fractions, Rational(1)).second) {
        const V3<Rational> minusB{-Rational::OfDouble(map.b[0]), -Rational::OfDouble(map.b[1]), -Rational::OfDouble(map.b[2])};
        const Solution<Rational> exact = ExactField::Solve(Shifted(fractions, Rational(1)), minusB, {1, 1, 1});
        fixedSolution = {true, {exact.point[0].ToDouble(), exact.point[1].ToDouble(), exact.point[2].ToDouble()}, {}};
        out.fixed = {FixedPointSet::Kind::Point, a.ToVector(fixedSolution.point), {}, {}};
    }
    const auto [det, invertible] = RoundedDeterminant(fractions);
    out.invertible = invertible;
    out.determinant = {invertible ? det.ToDouble() : 0.0, {}};
    // Singular within the tolerance, and yet too far from singular for
    // rounding: the columns differ so much in size that the tolerance
    // cannot see the smallest eigenvalues.
    if (invertible && a.Rank(0.0) < 3)
        out.undecided.eigenvalues = out.undecided.lines = out.undecided.planes = true;
    const std::vector<IsolatedRoot> roots = RealRoots(CharacteristicPolynomial(fractions));
    const std::vector<double> values = RoundedEigenvalues(a, roots, invertible);
    std::vector<std::vector<V3<double>>> spaces;
    const std::vector<int> multiplicities = RoundedMultiplicities(a.A, values, roots);
    for (std::size_t i = 0; i < values.size(); ++i) {
        spaces.push_back(a.Kernel(values[i]).null);
        AddEigenvalue(a, values[i], spaces.back(), fixedSolution, out, multiplicities[i]);
    }
    Classify(a, values, spaces, fixedSolution, out);
    CheckNoneMissing(roots, out);
    KeepWhatHolds(map, out);
    return out;
}

namespace {

template <class S>
S Determinant(const M3<S>& A)
{
    return A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6]) + A[2] * (A[3] * A[7] - A[4] * A[6]);
}

// The simplest fraction within 10⁻⁹ of x (its size at least 1), with a
// denominator up to 10⁴: where a double may be a fraction the map holds.
std::optional<Rational> SimplestNear(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e12)
        return std::nullopt;
    // Continued fraction convergents p/q.
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int i = 0; i < 40; ++i) {
        const double a = std::floor(rest);
        const long long p = static_cast<long long>(a) * p1 + p0, q = static_cast<long long>(a) * q1 + q0;
        if (q > 10000)
            return std::nullopt;
        if (std::fabs(x - static_cast<double>(p) / static_cast<double>(q)) <= 1e-9 * std::max(1.0, std::fabs(x)))
            return Rational(static_cast<long>(p)) / Rational(static_cast<long>(q));
        p0 = p1; q0 = q1; p1 = p; q1 = q;
        if (rest == a)
            return std::nullopt;
        rest = 1 / (rest - a);
    }
    return std::nullopt;
}

// The real eigenvalues of A in the root field: those found exactly, each
// with how often it is a root, and the others (roots of an irreducible
// cubic, or of a quadratic whose discriminant has no root in the field)
// as doubles.
struct RootEigenvalues {
    std::vector<std::pair<Surd, int>> exact;
    std::vector<double> approximate;
};

RootEigenvalues FindRootEigenvalues(const M3<Surd>& A, const AffineMap& described)
{
    // χ(x) = x³ − t·x² + m·x − d, coefficients from x³ down.
    const Surd t = A[0] + A[4] + A[8];
    const Surd m = A[0] * A[4] - A[1] * A[3] + A[0] * A[8] - A[2] * A[6] + A[4] * A[8] - A[5] * A[7];
    const Surd d = Determinant(A);
    std::vector<Surd> chi{Surd(1), -t, m, -d};
    const auto value = [](const std::vector<Surd>& p, const Surd& x) {
        Surd v;
        for (const Surd& c : p)
            v = v * x + c;
        return v;
    };
    // Candidates: 0, ±1, the diagonal, ±c where AᵀA = c²·I would make c
    // the size, and fractions near the eigenvalues of the doubles.
    std::vector<Surd> candidates{Surd(0), Surd(1), Surd(-1), A[0], A[4], A[8]};
    Surd c2;
    for (int k = 0; k < 9; ++k)
        c2 = c2 + A[k] * A[k];
    if (const auto c = (c2 / Surd(3)).SquareRoot()) {
        candidates.push_back(*c);
        candidates.push_back(-*c);
    }
    Eigen::Matrix3d dm;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            dm(r, c) = described.A[3 * r + c];
    const Eigen::EigenSolver<Eigen::Matrix3d> solver(dm, false);
    for (int k = 0; k < 3; ++k)
        if (const auto q = SimplestNear(solver.eigenvalues()(k).real()))
            candidates.push_back(Surd(*q));
    RootEigenvalues out;
    // Each root found is divided out as often as it goes.
    const auto divide = [](const std::vector<Surd>& p, const Surd& r) {
        std::vector<Surd> q;
        Surd carry;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            carry = carry * r + p[i];
            q.push_back(carry);
        }
        return q;
    };
    const auto take = [&](const Surd& r) {
        int times = 0;
        while (chi.size() > 1 && value(chi, r).IsZero()) {
            chi = divide(chi, r);
            ++times;
        }
        if (times > 0)
            out.exact.push_back({r, times});
    };
    for (const Surd& c : candidates)
        take(c);
    if (chi.size() == 2) {
        const Surd last = -chi[1];
        take(last);
    } else if (chi.size() == 3) {
        // x² + p·x + q: (−p ± √(p² − 4q)) / 2.
        // Copies: each root taken divides χ anew.
        const Surd p = chi[1];
        const Surd D = p * p - Surd(4) * chi[2];
        const Surd half(Rational(1) / Rational(2));
        if (D.IsZero()) {
            take(-p * half);
        } else if (D.Sign() > 0) {
            if (const auto root = D.SquareRoot()) {
                take((-p - *root) * half);
                take((-p + *root) * half);
            } else {
                const double pd = p.ToDouble(), rd = std::sqrt(D.ToDouble());
                out.approximate = {(-pd - rd) / 2, (-pd + rd) / 2};
            }
        }
    } else if (chi.size() == 4) {
        for (const IsolatedRoot& root : RealRoots(CharacteristicPolynomial(FractionsOf(described.A))))
            out.approximate.push_back(root.Approximate());
    }
    return out;
}

// An eigenvalue of the root field's map that has no exact form: its vectors
// and the Fixgeraden and Fixebenen along them from the doubles of the map,
// each checked against it.
void AddApproximateEigenvalue(const Analyser<RoundedField>& near, const AffineMap& described, double lambda, MapAnalysis& out)
{
    MapAnalysis part;
    const std::vector<V3<double>> E = near.Kernel(lambda).null;
    // A simple root: one line of eigenvectors, or the doubles cannot say.
    if (E.size() != 1) {
        out.undecided.eigenvalues = true;
        return;
    }
    Solution<double> fixed;
    near.Fixed(fixed);
    AddEigenvalue(near, lambda, E, fixed, part);
    KeepWhatHolds(described, part);
    Merge(part, out);
}

// The map with entries in the root field, decided exactly; nothing where
// an eigenvalue has no exact form and the map is one of fractions, whose
// own analysis finds such eigenvalues more precisely.
std::optional<MapAnalysis> AnalyseRoot(const AffineMap& map, const RootMap& root)
{
    // Textbook sizes: entries of A within 10⁴ of one another. Beyond, the
    // doubles that draw the points cannot show what the exact map keeps
    // apart (a plane that a stretch by 10⁻⁷ twice all but flattens), and
    // the statements come from the fractions or from the checked rounding.
    AffineMap described;
    bool irrational = false;
    double largest = 0, smallest = HUGE_VAL;
    for (int i = 0; i < 9; ++i) {
        described.A[i] = root.A[i].ToDouble();
        irrational = irrational || !root.A[i].AsRational();
        if (!root.A[i].IsZero()) {
            largest = std::max(largest, std::fabs(described.A[i]));
            smallest = std::min(smallest, std::fabs(described.A[i]));
        }
    }
    if (largest > 1e4 * smallest)
        return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        described.b[i] = root.b[i].ToDouble();
        irrational = irrational || !root.b[i].AsRational();
    }
    const Analyser<RoundedField> rounded = RoundedAnalyser(map);
    Analyser<RootField> a{root.A, root.b, rounded.columnNorm, rounded.rowNorm, rounded.bSize};
    MapAnalysis out;
    out.exact = true;
    out.intended = irrational;
    Solution<Surd> fixedSolution;
    out.fixed = a.Fixed(fixedSolution);
    const Surd det = Determinant(root.A);
    out.determinant = RootField::ToNumber(det);
    out.invertible = !det.IsZero();
    const RootEigenvalues found = FindRootEigenvalues(root.A, described);
    if (!irrational && !found.approximate.empty())
        return std::nullopt;
    std::vector<Surd> values;
    std::vector<std::vector<V3<Surd>>> spaces;
    for (const auto& [lambda, times] : found.exact) {
        values.push_back(lambda);
        spaces.push_back(a.Kernel(lambda).null);
        AddEigenvalue(a, lambda, spaces.back(), fixedSolution, out, times);
    }
    const Analyser<RoundedField> near = RoundedAnalyser(described);
    for (const double lambda : found.approximate) {
        // Beside an exact root the doubles cannot tell its vectors apart.
        const bool beside = std::any_of(values.begin(), values.end(), [&](const Surd& v) {
            return std::fabs(v.ToDouble() - lambda) <= std::sqrt(RoundingLevel) * std::max(1.0, std::fabs(lambda));
        });
        if (beside)
            out.undecided.eigenvalues = out.undecided.lines = out.undecided.planes = true;
        else
            AddApproximateEigenvalue(near, described, lambda, out);
    }
    std::sort(out.eigenvalues.begin(), out.eigenvalues.end(),
              [](const Eigenvalue& x, const Eigenvalue& y) { return x.value.value < y.value.value; });
    Classify(a, values, spaces, fixedSolution, out);
    return out;
}

} // namespace

MapAnalysis AnalyseMap(const AffineMap& map, const std::optional<RationalMap>& exact, const std::optional<RootMap>& root)
{
    if (!exact) {
        if (root) {
            try {
                if (auto a = AnalyseRoot(map, *root))
                    return *a;
            } catch (const RootFieldTooLarge&) {
            }
        }
        return AnalyseRounded(map);
    }
    // A rational root is found as the fraction it is: among these, or as
    // the simplest fraction near it.
    const std::vector<Rational> guesses{Rational(0), Rational(1), Rational(-1), exact->A[0], exact->A[4], exact->A[8]};
    const Polynomial chi = CharacteristicPolynomial(exact->A);
    const std::vector<IsolatedRoot> roots = RealRoots(chi, 64, &guesses);
    // A rational root beside irrational ones leaves a quadratic: its roots
    // are written with a square root, "1 + √2".
    const bool rational = std::any_of(roots.begin(), roots.end(), [](const IsolatedRoot& r) { return r.IsRational(); });
    const bool irrational = std::any_of(roots.begin(), roots.end(), [](const IsolatedRoot& r) { return !r.IsRational(); });
    if (rational && irrational) {
        try {
            if (auto a = AnalyseRoot(map, RootOf(*exact)))
                return *a;
        } catch (const RootFieldTooLarge&) {
        }
    }
    const Analyser<RoundedField> rounded = RoundedAnalyser(map);
    Analyser<ExactField> a{exact->A, exact->b, rounded.columnNorm, rounded.rowNorm, rounded.bSize};
    MapAnalysis out;
    out.exact = true;
    Solution<Rational> fixedSolution;
    out.fixed = a.Fixed(fixedSolution);
    const Rational det = ExactDeterminant(exact->A);
    out.determinant = ExactField::ToNumber(det);
    out.invertible = !det.IsZero();
    std::vector<Rational> values;
    std::vector<std::vector<V3<Rational>>> spaces;
    // The map as described, in doubles: what the irrational statements,
    // which carry rounding, are checked against.
    AffineMap described;
    for (int i = 0; i < 9; ++i)
        described.A[i] = exact->A[i].ToDouble();
    for (int i = 0; i < 3; ++i)
        described.b[i] = exact->b[i].ToDouble();
    const Analyser<RoundedField> near = RoundedAnalyser(described);
    for (const IsolatedRoot& root : roots) {
        if (root.IsRational()) {
            values.push_back(root.low);
            spaces.push_back(a.Kernel(root.low).null);
            AddEigenvalue(a, root.low, spaces.back(), fixedSolution, out, root.multiplicity);
        } else {
            // A root of degree 2 or 3 is simple: its eigenvectors are a
            // line, found from the root's interval at the precision it needs.
            AddIrrationalEigenvalue(near, described, EigenOfSimpleRoot(exact->A, exact->b, chi, root), fixedSolution, out);
        }
    }
    std::sort(out.eigenvalues.begin(), out.eigenvalues.end(),
              [](const Eigenvalue& x, const Eigenvalue& y) { return x.value.value < y.value.value; });
    Classify(a, values, spaces, fixedSolution, out);
    return out;
}

