// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include "geometry/linear_maps.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"
#include "geometry/extended_twins.h"
#include "words/number_text.h"
#include "geometry/projection.h"

namespace {

// One map of the ten points of the pyramid, then their pixel positions.
template <class E>
void ApplyAndProject(benchmark::State& state)
{
    PointArray points = {0, 0, 1, 3, 0, 1, 3, 4, 1, 0, 4, 1, 1, 2, 5,
                         1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5};
    const Rotation rotation = RotationFor(AngleToRadiansIn<E>(15));
    const MatrixArray matrix = MapMatrix(MapKind::RotateZAxis, 0, rotation);
    for (auto _ : state) {
        const PointArray moved = TransformedIn<E>(matrix, points);
        for (int n = 1; n <= PointCount; ++n)
            benchmark::DoNotOptimize(
                ProjectIn<E>(moved[PointIndex(n, 0)], moved[PointIndex(n, 1)], moved[PointIndex(n, 2)]));
        benchmark::DoNotOptimize(points);
    }
}

void ReadDecimalFactor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDecimal("1,75", ","));
}

void ReadDecimalExponent(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDecimal(" -2,5e-1 ", ","));
}

void FormatCoordinates(benchmark::State& state)
{
    const double values[] = {0.0, 1.75, -12.25, 999.5, 1234.5, 0.15};
    for (auto _ : state)
        for (const double v : values)
            benchmark::DoNotOptimize(FormatCoordinate(v, ","));
    state.SetItemsProcessed(state.iterations() * 6);
}

} // namespace

#if RAUM_HAVE_X87
BENCHMARK_TEMPLATE(ApplyAndProject, X87Extended);
#endif
BENCHMARK_TEMPLATE(ApplyAndProject, SoftExtended);
// What the history window computes after each command: the composed map of
// a turn by 30° about z, a stretch by 1,75 and a translation analysed with
// doubles, and the same with a quarter turn analysed with fractions.
void AnalyseRoundedMap(benchmark::State& state)
{
    AffineMap map = ThenMatrix(IdentityMap(), MapMatrix(MapKind::RotateZAxis, 0, RotationFor(AngleToRadians(30))));
    map = ThenTranslation(ThenMatrix(map, MapMatrix(MapKind::StretchXyPlane, 1.75)), {1, 2, -3});
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseMap(map));
}

void AnalyseExactMap(benchmark::State& state)
{
    AffineMap map = ThenMatrix(IdentityMap(), MapMatrix(MapKind::RotateZAxis, 0, RotationFor(AngleToRadians(90))));
    map = ThenTranslation(ThenMatrix(map, MapMatrix(MapKind::StretchXyPlane, 1.75)), {1, 2, -3});
    RationalMap exact = Then(*ExactMenuMap(MapKind::RotateZAxis, 0, 90), *ExactMenuMap(MapKind::StretchXyPlane, 1.75, std::nullopt));
    exact = Then(exact, ExactTranslation({1, 2, -3}));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseMap(map, exact));
}

// At the edges: a turn by 30° about x then a stretch at the y axis by
// 10⁸ (doubles), and a typed map of 16-digit decimals with two eigenvalues
// 10⁻¹⁵ apart (fractions, roots isolated and vectors found with MPFR).
void AnalyseHugeStretch(benchmark::State& state)
{
    AffineMap map = ThenMatrix(IdentityMap(), MapMatrix(MapKind::RotateXAxis, 0, RotationFor(AngleToRadians(30))));
    map = ThenMatrix(map, MapMatrix(MapKind::StretchYAxis, 1e8));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseMap(map));
}

void AnalyseSixteenDigits(benchmark::State& state)
{
    const AffineMap map{{4.5, 0.5, -2, 3.333333333333333, 1.333333333333333, -1.666666666666667, 4.666666666666667,
                         0.1666666666666667, -1.833333333333333},
                        {1, 2, 3}};
    const RationalMap exact = ShortestDecimalsOf(map);
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseMap(map, exact));
}

// A history of 20 steps as a class might make it: turns by multiples of
// 15° about the three axes, stretches and translations, composed in the
// field of square roots and analysed there, as the history window does.
void AnalyseTwentyFifteenDegreeSteps(benchmark::State& state)
{
    AffineMap map = IdentityMap();
    RootMap root = RootIdentity();
    const MapKind turns[] = {MapKind::RotateXAxis, MapKind::RotateYAxis, MapKind::RotateZAxis};
    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 4) {
            map = ThenTranslation(map, {1, -2, i});
            root = ThenRoot(root, RootOf(ExactTranslation({1, -2, i})));
        } else if (i % 5 == 2) {
            map = ThenMatrix(map, MapMatrix(MapKind::StretchOrigin, 1.5));
            root = ThenRoot(root, *RootMenuMap(MapKind::StretchOrigin, 1.5, std::nullopt));
        } else {
            const int degrees = 15 * (i + 1);
            map = ThenMatrix(map, MapMatrix(turns[i % 3], 0, RotationFor(AngleToRadians(degrees))));
            root = ThenRoot(root, *RootMenuMap(turns[i % 3], 0, degrees));
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseMap(map, std::nullopt, root));
}

BENCHMARK(AnalyseRoundedMap);
BENCHMARK(AnalyseTwentyFifteenDegreeSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalyseExactMap);
BENCHMARK(AnalyseHugeStretch);
BENCHMARK(AnalyseSixteenDigits);
BENCHMARK(ReadDecimalFactor);
BENCHMARK(ReadDecimalExponent);
BENCHMARK(FormatCoordinates);
