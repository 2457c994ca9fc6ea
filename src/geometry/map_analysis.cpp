// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/map_analysis.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/analysis/analyser.h"
#include "geometry/analysis/classification.h"
#include "geometry/analysis/eigenvalues.h"
#include "geometry/analysis/number_fields.h"
#include "geometry/analysis/vectors.h"
#include "geometry/claim_check.h"
#include "geometry/real_roots.h"

// One analysis, written once for three kinds of numbers (analysis/): the
// fractions, where every test is exact, the doubles, where rank and
// equality are decided as map_analysis.h says, and numbers with square
// roots. Here the three ways are chosen and put together: which kind a map
// is analysed in, and what the others add where one cannot say it all.

using namespace analysis;

namespace {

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
    const Rational det = Determinant(shifted);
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
        const Rational det = Determinant(A);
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
    // The map meant, not the doubles that draw the points: where its entries
    // hold roots, or where the doubles' products left a residue (a turn by
    // 60° then by 30° is the quarter turn, whose entries are 0 and ±1).
    bool residue = false;
    for (int i = 0; i < 9; ++i)
        residue = residue || described.A[i] != map.A[i];
    for (int i = 0; i < 3; ++i)
        residue = residue || described.b[i] != map.b[i];
    out.intended = irrational || residue;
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
    const Rational det = Determinant(exact->A);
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
