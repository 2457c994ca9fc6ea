// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The kinds of numbers the analysis is written for, each a "field" with the
// few operations that need to know which it is: fractions (every test
// exact), doubles (rank and equality decided within the tolerance of
// map_analysis.h) and numbers with square roots (exact, signs decided as
// root_field.h says).

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

#include "geometry/analysis/vectors.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"

namespace analysis {

// The fractions.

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

// The doubles.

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

// The numbers with square roots.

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
        // Divided by each entry in turn, the vector of the fewest terms and
        // then the smallest coefficients; where two tie, the earlier entry
        // made 1. Each candidate depends on the line alone, not on the
        // vector found for it, so that one line is written one way
        // throughout: (0; 1; 2 + √3), never once (0; 2 − √3; 1).
        for (const S& e : v) {
            if (e.IsZero())
                continue;
            V3<S> w;
            try {
                w = {v[0] / e, v[1] / e, v[2] / e};
            } catch (const RootFieldTooLarge&) {
                continue; // a quotient beyond the field's size: not the simplest
            }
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

} // namespace analysis
