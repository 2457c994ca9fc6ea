// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real eigenvalues of A: found from the doubles within the tolerance,
// with their multiplicities; for an exact A, an irrational simple root's
// vectors at the precision they need; and in the root field, the roots
// that have an exact form there.

#include <optional>
#include <vector>

#include "geometry/affine_map.h"
#include "geometry/analysis/analyser.h"
#include "geometry/analysis/number_fields.h"
#include "geometry/analysis/vectors.h"
#include "geometry/rational.h"
#include "geometry/real_roots.h"
#include "geometry/root_field.h"

namespace analysis {

// The doubles of A as the fractions they are.
M3<Rational> FractionsOf(const MatrixArray& A);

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
std::vector<double> RoundedEigenvalues(const Analyser<RoundedField>& a, const std::vector<IsolatedRoot>& exactRoots, bool invertible);

// How often each value is a root of the doubles' characteristic
// polynomial, as near as rounding can split a double root.
std::vector<int> RoundedMultiplicities(const M3<double>& A, const std::vector<double>& values, const std::vector<IsolatedRoot>& roots);

// What an irrational eigenvalue λ of an exact A gives: its value, an
// eigenvector u of A and one n of Aᵀ (largest entry 1, the first one that
// is not 0 positive), and n · b / (1 − λ), the right-hand side of the one
// plane with normal n that the map keeps.
struct SimpleEigen {
    double value = 0;
    V3<double> right{}, left{};
    double planeD = 0;
};

// Its vectors, computed with MPFR from the root's interval.
SimpleEigen EigenOfSimpleRoot(const M3<Rational>& A, const V3<Rational>& b, const Polynomial& chi, IsolatedRoot root);

// The simplest fraction within 10⁻⁹ of x (its size at least 1), with a
// denominator up to 10⁴: where a double may be a fraction the map holds.
std::optional<Rational> SimplestNear(double x);

// The real eigenvalues of A in the root field: those found exactly, each
// with how often it is a root, and the others (roots of an irreducible
// cubic, or of a quadratic whose discriminant has no root in the field)
// as doubles.
struct RootEigenvalues {
    std::vector<std::pair<Surd, int>> exact;
    std::vector<double> approximate;
};
RootEigenvalues FindRootEigenvalues(const M3<Surd>& A, const AffineMap& described);

} // namespace analysis
