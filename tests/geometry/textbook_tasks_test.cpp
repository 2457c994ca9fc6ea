// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Textbook tasks with turns by multiples of 15°: what the analysis states
// exactly, against answers worked by hand and against the maps computed
// with MPFR's own sine and cosine at 320 bits (no code shared with the
// root field).

#include <gtest/gtest.h>
#include <mpfr.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/composed_maps.h"
#include "geometry/map_analysis.h"
#include "words/number_words.h"
#include "support/print.h"
#include "support/root_text.h"

namespace {

constexpr mpfr_prec_t Bits = 320;

struct Big {
    mpfr_t x;
    Big() { mpfr_init2(x, Bits); mpfr_set_zero(x, 1); }
    Big(const Big& o) { mpfr_init2(x, Bits); mpfr_set(x, o.x, MPFR_RNDN); }
    Big& operator=(const Big& o) { mpfr_set(x, o.x, MPFR_RNDN); return *this; }
    ~Big() { mpfr_clear(x); }
};

// A map at 320 bits, composed from the menu's recipes with MPFR's cos and
// sin of the angle in degrees.
struct HighMap {
    std::array<Big, 9> A;
    std::array<Big, 3> b;
    HighMap()
    {
        for (int i = 0; i < 3; ++i)
            mpfr_set_ui(A[4 * i].x, 1, MPFR_RNDN);
    }
    void Then(const std::array<Big, 9>& M, const std::array<Big, 3>& v)
    {
        std::array<Big, 9> a;
        std::array<Big, 3> c;
        Big t;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    mpfr_mul(t.x, M[3 * i + k].x, A[3 * k + j].x, MPFR_RNDN);
                    mpfr_add(a[3 * i + j].x, a[3 * i + j].x, t.x, MPFR_RNDN);
                }
            for (int k = 0; k < 3; ++k) {
                mpfr_mul(t.x, M[3 * i + k].x, b[k].x, MPFR_RNDN);
                mpfr_add(c[i].x, c[i].x, t.x, MPFR_RNDN);
            }
            mpfr_add(c[i].x, c[i].x, v[i].x, MPFR_RNDN);
        }
        A = a;
        b = c;
    }
    HighMap& Menu(MapKind kind, const char* factor, int degrees = 0)
    {
        Big c, s, k;
        mpfr_const_pi(c.x, MPFR_RNDN);
        mpfr_mul_si(c.x, c.x, degrees, MPFR_RNDN);
        mpfr_div_ui(c.x, c.x, 180, MPFR_RNDN);
        mpfr_sin_cos(s.x, c.x, c.x, MPFR_RNDN);
        mpfr_set_str(k.x, factor, 10, MPFR_RNDN);
        std::array<Big, 9> M;
        const MapRecipe& recipe = RecipeOf(kind);
        for (int e = 0; e < 9; ++e) {
            switch (recipe.entries[e]) {
            case Entry::Zero: break;
            case Entry::One: mpfr_set_si(M[e].x, 1, MPFR_RNDN); break;
            case Entry::MinusOne: mpfr_set_si(M[e].x, -1, MPFR_RNDN); break;
            case Entry::Factor: mpfr_set(M[e].x, k.x, MPFR_RNDN); break;
            case Entry::Cosine: mpfr_set(M[e].x, c.x, MPFR_RNDN); break;
            case Entry::Sine: mpfr_set(M[e].x, s.x, MPFR_RNDN); break;
            case Entry::MinusSine: mpfr_neg(M[e].x, s.x, MPFR_RNDN); break;
            }
        }
        Then(M, {});
        return *this;
    }
    HighMap& Translate(std::array<int, 3> v)
    {
        std::array<Big, 9> I;
        std::array<Big, 3> w;
        for (int i = 0; i < 3; ++i) {
            mpfr_set_ui(I[4 * i].x, 1, MPFR_RNDN);
            mpfr_set_si(w[i].x, v[i], MPFR_RNDN);
        }
        Then(I, w);
        return *this;
    }
};

// A stated exact number at 320 bits; nothing where it carries rounding.
std::optional<Big> Read(const Number& n)
{
    if (!n.IsExact())
        return std::nullopt;
    Big v;
    if (!roottext::Value(n.exact, v.x))
        return std::nullopt;
    return v;
}

std::optional<std::array<Big, 3>> Read(const Vector& v)
{
    std::array<Big, 3> r;
    for (int i = 0; i < 3; ++i) {
        const auto x = Read(v[i]);
        if (!x)
            return std::nullopt;
        r[i] = *x;
    }
    return r;
}

// |x| ≤ 2⁻²⁸⁰ · (1 + size).
bool Tiny(const Big& x, double size = 1)
{
    Big bound;
    mpfr_set_d(bound.x, 1 + size, MPFR_RNDN);
    mpfr_mul_2si(bound.x, bound.x, -280, MPFR_RNDN);
    return mpfr_cmpabs(x.x, bound.x) <= 0;
}

// M·v − λ·v (+ b when affine), its largest entry's size.
bool Holds(const HighMap& f, const std::array<Big, 3>& v, const Big* lambda, bool affine)
{
    for (int i = 0; i < 3; ++i) {
        Big r, t;
        for (int k = 0; k < 3; ++k) {
            mpfr_mul(t.x, f.A[3 * i + k].x, v[k].x, MPFR_RNDN);
            mpfr_add(r.x, r.x, t.x, MPFR_RNDN);
        }
        if (affine)
            mpfr_add(r.x, r.x, f.b[i].x, MPFR_RNDN);
        if (lambda)
            mpfr_mul(t.x, lambda->x, v[i].x, MPFR_RNDN);
        else
            mpfr_set(t.x, v[i].x, MPFR_RNDN);
        mpfr_sub(r.x, r.x, t.x, MPFR_RNDN);
        if (!Tiny(r, 100))
            return false;
    }
    return true;
}

// What is false of the exact statements, checked at 320 bits.
std::string FalseAtHighPrecision(const HighMap& f, const MapAnalysis& a)
{
    if (a.fixed.kind == FixedPointSet::Kind::Point)
        if (const auto p = Read(a.fixed.point); p && !Holds(f, *p, nullptr, true))
            return "the Fixpunkt moves";
    if (a.fixed.kind == FixedPointSet::Kind::Line)
        if (const auto p = Read(a.fixed.line.point); p && !Holds(f, *p, nullptr, true))
            return "a point of the Fixpunktgerade moves";
    for (const Eigenvalue& e : a.eigenvalues) {
        const auto l = Read(e.value);
        if (!l)
            continue;
        for (const Vector& v : e.vectors)
            if (const auto u = Read(v); u && !Holds(f, *u, &*l, false))
                return "A·u ≠ λ·u for λ = " + e.value.exact;
    }
    const MapClass& t = a.type;
    if ((t.type == MapType::Rotation || t.type == MapType::Screw) && t.angle.IsExact()) {
        // R − Rᵀ = 2 sin φ · [u/|u|]×, and trace R = 1 + 2 cos φ.
        const auto u = Read(t.axis.direction);
        if (!u)
            return "the axis is not exact";
        if (!Holds(f, *u, nullptr, false))
            return "the axis is not kept";
        Big phi, c, s, length, t1;
        mpfr_const_pi(phi.x, MPFR_RNDN);
        mpfr_mul_si(phi.x, phi.x, std::stol(t.angle.exact), MPFR_RNDN);
        mpfr_div_ui(phi.x, phi.x, 180, MPFR_RNDN);
        mpfr_sin_cos(s.x, c.x, phi.x, MPFR_RNDN);
        for (int i = 0; i < 3; ++i) {
            mpfr_mul(t1.x, (*u)[i].x, (*u)[i].x, MPFR_RNDN);
            mpfr_add(length.x, length.x, t1.x, MPFR_RNDN);
        }
        mpfr_sqrt(length.x, length.x, MPFR_RNDN);
        Big trace;
        mpfr_add(trace.x, f.A[0].x, f.A[4].x, MPFR_RNDN);
        mpfr_add(trace.x, trace.x, f.A[8].x, MPFR_RNDN);
        mpfr_sub_ui(trace.x, trace.x, 1, MPFR_RNDN);
        mpfr_mul_2si(c.x, c.x, 1, MPFR_RNDN);
        mpfr_sub(trace.x, trace.x, c.x, MPFR_RNDN);
        if (!Tiny(trace, 10))
            return "trace ≠ 1 + 2 cos φ";
        const int pairs[3][2] = {{7, 5}, {2, 6}, {3, 1}};
        for (int i = 0; i < 3; ++i) {
            Big w;
            mpfr_sub(w.x, f.A[pairs[i][0]].x, f.A[pairs[i][1]].x, MPFR_RNDN);
            mpfr_mul(t1.x, s.x, (*u)[i].x, MPFR_RNDN);
            mpfr_mul_2si(t1.x, t1.x, 1, MPFR_RNDN);
            mpfr_div(t1.x, t1.x, length.x, MPFR_RNDN);
            mpfr_sub(w.x, w.x, t1.x, MPFR_RNDN);
            if (!Tiny(w, 10))
                return "the angle's sense is not the right hand's";
        }
    }
    return {};
}

std::string Texts(const Vector& v)
{
    return "(" + NumberText(v[0]) + "; " + NumberText(v[1]) + "; " + NumberText(v[2]) + ")";
}

} // namespace

TEST(TextbookTasks, TurnsByMultiplesOf15DegreesAreStatedExactly)
{
    struct Task {
        const char* name;
        ComposedMaps steps;
        HighMap high;
        MapType type;
        const char* angle;   // the right hand's, exact
        const char* axis;    // the axis direction, or the fixed point
        std::vector<const char*> eigenvalues;
    };
    using K = MapKind;
    const Task tasks[] = {
        // By hand: a turn about z by 30°, y towards... x towards y.
        {"z 30°", ComposedMaps().Menu(K::RotateZAxis, 0, 30), HighMap().Menu(K::RotateZAxis, "0", 30), MapType::Rotation, "30",
         "(0; 0; 1)", {"1"}},
        // The menu's y turn goes from x to z: by the right hand −60°.
        {"y 60°", ComposedMaps().Menu(K::RotateYAxis, 0, 60), HighMap().Menu(K::RotateYAxis, "0", 60), MapType::Rotation, "-60",
         "(0; 1; 0)", {"1"}},
        // Three turns by 15° are one by 45°; 24 of them are none.
        {"z 15° three times", ComposedMaps().Menu(K::RotateZAxis, 0, 15).Menu(K::RotateZAxis, 0, 15).Menu(K::RotateZAxis, 0, 15),
         HighMap().Menu(K::RotateZAxis, "0", 15).Menu(K::RotateZAxis, "0", 15).Menu(K::RotateZAxis, "0", 15), MapType::Rotation, "45",
         "(0; 0; 1)", {"1"}},
        // A turn about z by 60° and (1; 0; 0): the turn about the parallel
        // through p with (I − R)·p = (1; 0; 0); I − R is the turn by −60°,
        // so p is (1; 0; 0) turned by 60°: (1/2; √3/2; 0).
        {"z 60° then (1; 0; 0)", ComposedMaps().Menu(K::RotateZAxis, 0, 60).Translate({1, 0, 0}),
         HighMap().Menu(K::RotateZAxis, "0", 60).Translate({1, 0, 0}), MapType::Rotation, "60", "(0; 0; 1)", {"1"}},
        // x 45°, then 3 along x: a screw.
        {"x 45° then (3; 0; 0)", ComposedMaps().Menu(K::RotateXAxis, 0, 45).Translate({3, 0, 0}),
         HighMap().Menu(K::RotateXAxis, "0", 45).Translate({3, 0, 0}), MapType::Screw, "45", "(1; 0; 0)", {"1"}},
        // z 30° and the mirror xy: a Drehspiegelung, −1 along z.
        {"z 30° then xy mirror", ComposedMaps().Menu(K::RotateZAxis, 0, 30).Menu(K::ReflectXyPlane, 0),
         HighMap().Menu(K::RotateZAxis, "0", 30).Menu(K::ReflectXyPlane, "0"), MapType::Rotoreflection, "30", "(0; 0; 1)", {"-1"}},
        // z 45° and the stretch by 2: a similarity, 2 along z.
        {"z 45° then stretch 2", ComposedMaps().Menu(K::RotateZAxis, 0, 45).Menu(K::StretchOrigin, 2),
         HighMap().Menu(K::RotateZAxis, "0", 45).Menu(K::StretchOrigin, "2"), MapType::Similarity, nullptr, nullptr, {"2"}},
        // x 45° and the z stretch by −3: the yz block has trace −√2 and
        // determinant −3, λ² + √2·λ − 3 = 0.
        {"x 45° then z stretch −3", ComposedMaps().Menu(K::RotateXAxis, 0, 45).Menu(K::StretchXyPlane, -3),
         HighMap().Menu(K::RotateXAxis, "0", 45).Menu(K::StretchXyPlane, "-3"), MapType::Affine, nullptr, nullptr,
         {"-(√14 + √2)/2", "1", "(√14 - √2)/2"}},
        // x 30° then y 30°: one turn about a skew axis, checked at 320 bits.
        {"x 30° then y 30°", ComposedMaps().Menu(K::RotateXAxis, 0, 30).Menu(K::RotateYAxis, 0, 30),
         HighMap().Menu(K::RotateXAxis, "0", 30).Menu(K::RotateYAxis, "0", 30), MapType::Rotation, nullptr, nullptr, {"1"}},
    };
    for (const Task& task : tasks) {
        SCOPED_TRACE(task.name);
        const MapAnalysis a = AnalyseMap(task.steps.rounded, task.steps.exact, task.steps.Root());
        ASSERT_TRUE(a.exact);
        EXPECT_TRUE(a.intended);
        EXPECT_EQ(a.type.type, task.type);
        if (task.angle) {
            EXPECT_EQ(a.type.angle.exact, task.angle);
            EXPECT_EQ(Texts(a.type.axis.direction), task.axis);
        }
        std::vector<std::string> values;
        for (const Eigenvalue& e : a.eigenvalues)
            values.push_back(e.value.exact);
        EXPECT_EQ(values, std::vector<std::string>(task.eigenvalues.begin(), task.eigenvalues.end()));
        EXPECT_EQ(FalseAtHighPrecision(task.high, a), "");
        // Written without rounding: every number of the statements exact.
        for (const Eigenvalue& e : a.eigenvalues)
            EXPECT_TRUE(e.value.IsExact()) << NumberText(e.value);
    }
    // The axis of the turn by 60° about the parallel, by hand.
    ComposedMaps c;
    c.Menu(MapKind::RotateZAxis, 0, 60).Translate({1, 0, 0});
    // A fraction with a finite decimal is written as one, as typed factors are.
    EXPECT_EQ(Texts(AnalyseMap(c.rounded, c.exact, c.Root()).type.axis.point), "(0.5; √3/2; 0)");
}

// A whole turn in 24 steps of 15° is the identity, exactly; in 24 steps of
// 10° (no root form) the rounding is said.
TEST(TextbookTasks, TwentyFourTurnsBy15DegreesAreNoTurn)
{
    ComposedMaps fifteen, ten;
    for (int i = 0; i < 24; ++i) {
        fifteen.Menu(MapKind::RotateXAxis, 0, 15);
        ten.Menu(MapKind::RotateXAxis, 0, 10);
    }
    const MapAnalysis exact = AnalyseMap(fifteen.rounded, fifteen.exact, fifteen.Root());
    EXPECT_TRUE(exact.exact);
    EXPECT_EQ(exact.type.type, MapType::Identity);
    EXPECT_FALSE(ten.Root());
    EXPECT_FALSE(AnalyseMap(ten.rounded, ten.exact, ten.Root()).exact);
}
