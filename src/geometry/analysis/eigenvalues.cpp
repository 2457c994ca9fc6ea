// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/analysis/eigenvalues.h"

#include <Eigen/Dense>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace analysis {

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

namespace {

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

} // namespace

SimpleEigen EigenOfSimpleRoot(const M3<Rational>& A, const V3<Rational>& b, const Polynomial& chi, IsolatedRoot root)
{
    SimpleEigen e;
    e.right = KernelOfSimpleRoot(A, chi, root, false, nullptr, nullptr);
    e.left = KernelOfSimpleRoot(A, chi, root, true, &b, &e.planeD);
    e.value = root.Approximate();
    return e;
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

} // namespace analysis
