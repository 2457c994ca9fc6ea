// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis at its edges: factors from 10⁻¹² to 10¹³ after turns, which
// once ended the program or stated false things, and typed maps whose
// eigenvalues lie 10⁻¹⁰ apart. Every claim is checked by strict_claims.h;
// the eigenvalues and determinants are worked by hand below.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "geometry/map_analysis.h"
#include "words/number_words.h"
#include "geometry/errors.h"
#include "support/composed_maps.h"
#include "support/extreme_compositions.h"
#include "support/strict_claims.h"

namespace {

using K = MapKind;

long double Cos(long double degrees) { return std::cos(degrees * std::numbers::pi_v<long double> / 180); }

// The two roots of λ² − t·λ + d, the small one as d over the large one
// (no cancellation).
std::pair<long double, long double> Quadratic(long double t, long double d)
{
    const long double w = std::sqrt(t * t - 4 * d);
    const long double big = (t + (t < 0 ? -w : w)) / 2;
    return {big, d / big};
}

struct Step {
    MapKind kind;
    double factor;
    std::optional<int> degrees;
};

ComposedMaps Compose(const std::vector<Step>& steps)
{
    ComposedMaps c;
    for (const Step& s : steps)
        c.Menu(s.kind, s.factor, s.degrees);
    return c;
}

bool Stated(const MapAnalysis& a, long double value)
{
    return std::any_of(a.eigenvalues.begin(), a.eigenvalues.end(), [&](const Eigenvalue& e) {
        return std::fabs(e.value.value - value) <= 1e-9L * std::fabs(value) && e.vectors.size() == 1;
    });
}

} // namespace

// Turns by 1°, 30° and 60° followed by a stretch at the y axis by 10⁶ … 10¹³
// ended the program; none may, and nothing it states may be false.
TEST(ExtremeMaps, TurnsThenHugeStretchesStateNothingFalse)
{
    for (const int degrees : {1, 30, 60, 150, -421})
        for (const double factor : {1e6, 1e8, 1e9, 1e11, 1e13, 1e-6, 1e-12})
            for (const MapKind turn : {K::RotateXAxis, K::RotateYAxis, K::RotateZAxis})
                for (const MapKind stretch : {K::StretchYAxis, K::StretchXzPlane, K::StretchOrigin}) {
                    const ComposedMaps c = Compose({{turn, 0, degrees}, {stretch, factor, std::nullopt}});
                    SCOPED_TRACE(std::to_string(degrees) + "° " + std::to_string(static_cast<int>(turn)) + " then " +
                                 std::to_string(static_cast<int>(stretch)) + " by " + std::to_string(factor));
                    const MapAnalysis a = AnalyseMap(c.rounded, c.exact);
                    EXPECT_EQ(strict::FalseClaim(c.rounded, a), "");
                    EXPECT_TRUE(a.invertible);
                }
}

TEST(ExtremeMaps, AsWorkedByHand)
{
    const auto [big150, small150] = Quadratic(Cos(150) * (1e12L + 1), 1e12L);
    const long double m = -1.00001L;
    const auto [near1, nearMinus1] = Quadratic(Cos(-70) * (1 + m), m);
    const auto [big61, small61] = Quadratic(Cos(-421) * (1 + 1e-12L), 1e-12L);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<long double> eigenvalues; // worked by hand; each stated with its vector
        long double det;                      // 0: not invertible
        std::optional<MapType> type;
        std::optional<MapType> notType;
    };
    const Case cases[] = {
        {"y stretch 10¹², z turn 150°: the small eigenvalue −1,1547 beside −8,66·10¹¹",
         {{K::StretchYAxis, 1e12, {}}, {K::RotateZAxis, 0, 150}}, {big150, small150, 1e12L}, 1e24L, {}, {}},
        {"z turn −70°, stretch −1,00001 at the xz plane: 1,0000033 is not 1",
         {{K::RotateZAxis, 0, -70}, {K::StretchXzPlane, -1.00001, {}}}, {nearMinus1, 1, near1}, m, {}, {}},
        {"y stretch 10⁻¹², x turn −421°: 10⁻¹² and 2,06·10⁻¹² are two",
         {{K::StretchYAxis, 1e-12, {}}, {K::RotateXAxis, 0, -421}}, {1e-12L, small61, big61}, 1e-24L, {}, {}},
        {"x turn 60°, y stretch 10⁻¹²: invertible", {{K::RotateXAxis, 0, 60}, {K::StretchYAxis, 1e-12, {}}}, {1e-12L}, 1e-24L, {}, {}},
        {"x turn 577°, stretch 10⁻⁶ at the origin: a similarity",
         {{K::RotateXAxis, 0, 577}, {K::StretchOrigin, 1e-6, {}}}, {1e-6L}, 1e-18L, MapType::Similarity, {}},
        {"z turn 45°, x turn −598°, stretch 10¹² at the xz plane: det 10¹²",
         {{K::RotateZAxis, 0, 45}, {K::RotateXAxis, 0, -598}, {K::StretchXzPlane, 1e12, {}}}, {}, 1e12L, {}, {}},
        {"y turn 35°, stretch 10¹² at the xy plane, z stretch 0: flattens, but is no projection (A² ≠ A)",
         {{K::RotateYAxis, 0, 35}, {K::StretchXyPlane, 1e12, {}}, {K::StretchZAxis, 0, {}}}, {}, 0, {}, MapType::ProjectionOntoLine},
        {"z stretch 10¹², y turn −90°, x turn 127°", {{K::StretchZAxis, 1e12, {}}, {K::RotateYAxis, 0, -90}, {K::RotateXAxis, 0, 127}},
         {}, 1e24L, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComposedMaps composed = Compose(c.steps);
        const MapAnalysis a = AnalyseMap(composed.rounded, composed.exact);
        EXPECT_EQ(strict::FalseClaim(composed.rounded, a), "");
        for (const long double lambda : c.eigenvalues)
            EXPECT_TRUE(Stated(a, lambda)) << "the eigenvalue " << static_cast<double>(lambda) << " with its vector";
        if (c.det == 0) {
            EXPECT_FALSE(a.invertible);
        } else {
            EXPECT_TRUE(a.invertible);
            EXPECT_NEAR(a.determinant.value / static_cast<double>(c.det), 1, 1e-9);
        }
        EXPECT_LE(a.eigenvalues.size(), 3u);
        EXPECT_NE(a.fixed.kind, FixedPointSet::Kind::Plane);
        if (c.type) {
            EXPECT_EQ(a.type.type, *c.type);
        }
        if (c.notType) {
            EXPECT_NE(a.type.type, *c.notType);
        }
        // A stated number with all its digits is one within the tolerance.
        const std::string det = NumberText(a.determinant);
        if (det.rfind("≈", 0) != 0 && c.det != 0) {
            EXPECT_NEAR(std::stod(det) / static_cast<double>(c.det), 1, 1e-9) << det;
        }
    }
}

// A stretch by −2,5·10¹³ at the x-axis between turns by 285° about z keeps
// a plane that the doubles cannot tell from a flattened one (its
// determinant 4·10⁻¹⁴ of its terms): judged at 256 bits from the entries
// with square roots, the plane the analysis states is kept, and a plane
// that a projection does flatten is found flattened. Found by the fuzz
// target; its input is a seed of fuzz/corpus/analysis.
TEST(ExtremeMaps, AKeptPlaneOfAHugeStretchBetweenTurnsIsTold)
{
    ComposedMaps c;
    c.Menu(MapKind::RotateZAxis, 0, 285);
    c.Menu(MapKind::ReflectYAxis, 0);
    c.Menu(MapKind::StretchXAxis, -2.5e13);
    c.Menu(MapKind::ReflectYAxis, 0);
    c.Menu(MapKind::RotateZAxis, 0, 285);
    const MapAnalysis a = AnalyseMap(c.rounded, c.exact, c.Root());
    ASSERT_TRUE(a.exact && a.intended);
    const auto roots = RootTexts(c);
    ASSERT_TRUE(roots);
    EXPECT_EQ(strict::FalseClaim(DescribedMap(c), a, NAN, nullptr, &*roots), "");
    ASSERT_FALSE(a.planes.empty());
    for (const PlaneFamily& p : a.planes)
        if (p.kind == PlaneFamily::Kind::Single) {
            EXPECT_EQ(strict::FlattensExactly(*roots, p.plane.normal), false) << "A is invertible";
        }
    // The projection onto the xy-plane flattens x = 0 and keeps z = 0; a
    // normal that carries rounding beside it is not judged.
    const strict::RootEntries projection{"1", "0", "0", "0", "1", "0", "0", "0", "0"};
    const auto exactly = [](long x, long y, long z) {
        return Vector{Number{double(x), std::to_string(x)}, Number{double(y), std::to_string(y)}, Number{double(z), std::to_string(z)}};
    };
    EXPECT_EQ(strict::FlattensExactly(projection, exactly(1, 0, 0)), true);
    EXPECT_EQ(strict::FlattensExactly(projection, exactly(0, 0, 1)), false);
    EXPECT_EQ(strict::FlattensExactly(projection, Vector{Number{1, {}}, Number{0, "0"}, Number{0, "0"}}), std::nullopt);
}

// Two eigenvalues 2,8·10⁻¹⁰ apart: each with its own vector, line and plane.
TEST(ExtremeMaps, TypedEigenvaluesCloseTogetherKeepTheirOwnVectors)
{
    ComposedMaps c;
    c.Typed({{1, 1e-10, 0, 2e-10, 1, 0, 0, 0, 2}, {0, 0, 0}});
    const MapAnalysis a = AnalyseMap(c.rounded, c.exact);
    ASSERT_TRUE(a.exact);
    EXPECT_EQ(strict::FalseClaim(DescribedMap(c), a, 1, &*c.exact), "");
    const long double split = std::sqrt(2.0L) * 1e-10L;
    ASSERT_EQ(a.eigenvalues.size(), 3u);
    EXPECT_NEAR(a.eigenvalues[0].value.value - 1, static_cast<double>(-split), 1e-15);
    EXPECT_NEAR(a.eigenvalues[1].value.value - 1, static_cast<double>(split), 1e-15);
    // By hand: (A − I)·(1; ±√2; 0) = ±√2·10⁻¹⁰ · (1; ±√2; 0).
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(a.eigenvalues[i].vectors.size(), 1u);
        const Vector& u = a.eigenvalues[i].vectors[0];
        EXPECT_NEAR(u[1].value / u[0].value, i == 0 ? -std::sqrt(2.0) : std::sqrt(2.0), 1e-12);
    }
    const auto singles = [](const auto& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& x) { return x.kind == std::decay_t<decltype(x)>::Kind::Single; });
    };
    EXPECT_EQ(singles(a.lines), 3);
    EXPECT_EQ(singles(a.planes), 3);
}

// Sixteen-digit decimals of a map with the eigenvalue 3 keep it, with its
// Fixgerade and Fixebene.
TEST(ExtremeMaps, SixteenDigitDecimalsKeepTheirEigenvalues)
{
    ComposedMaps c;
    c.Typed({{4.5, 0.5, -2, 3.333333333333333, 1.333333333333333, -1.666666666666667, 4.666666666666667, 0.1666666666666667,
              -1.833333333333333},
             {1, 2, 3}});
    const MapAnalysis a = AnalyseMap(c.rounded, c.exact);
    ASSERT_TRUE(c.exact);
    EXPECT_EQ(strict::FalseClaim(DescribedMap(c), a, NAN, &*c.exact), "");
    const auto three = std::find_if(a.eigenvalues.begin(), a.eigenvalues.end(),
                                    [](const Eigenvalue& e) { return std::fabs(e.value.value - 3) < 1e-9; });
    ASSERT_NE(three, a.eigenvalues.end());
    ASSERT_EQ(three->vectors.size(), 1u);
    const strict::P u = strict::Of(three->vectors[0]);
    const bool line = std::any_of(a.lines.begin(), a.lines.end(), [&](const LineFamily& l) {
        return l.kind == LineFamily::Kind::Single && strict::Length(strict::Cross(strict::Of(l.line.direction), u)) < 1e-9 * strict::Length(u);
    });
    EXPECT_TRUE(line) << "the Fixgerade along the eigenvector of 3";
    EXPECT_GE(a.planes.size(), 1u);
}

// The property test widened to the edges: seeded compositions with factors
// from 10⁻¹⁵ to 10¹⁵, tiny translations and 16-digit decimals, on both
// paths. The fuzz target (fuzz/analysis.cpp) runs the same for longer.
TEST(ExtremeMaps, RandomCompositionsAtTheEdgesStateNothingFalse)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        ComposedMaps c;
        try {
            c = ExtremeComposition([&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); });
        } catch (const EOverflow&) {
            continue;
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ":" + c.steps);
        const MapAnalysis a = AnalyseMap(c.rounded, c.exact);
        const auto roots = a.exact ? RootTexts(c) : std::nullopt;
        EXPECT_EQ(strict::FalseClaim(DescribedMap(c), a, NAN, c.exact ? &*c.exact : nullptr, roots ? &*roots : nullptr), "");
        if (c.exact) {
            EXPECT_EQ(strict::FalseClaim(c.rounded, AnalyseRounded(c.rounded)), "") << "the rounded analysis";
        }
    }
}

