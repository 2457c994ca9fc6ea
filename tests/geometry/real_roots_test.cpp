// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The real roots of rational polynomials, against roots worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/real_roots.h"

namespace {

// The division is done in Rational, so 1/3 stays a third and is never rounded to a double; q must
// not be 0.
Rational Fraction(long p, long q) { return Rational(p) / Rational(q); }

// (λ − r1)(λ − r2)… as coefficients, lowest first.
Polynomial WithRoots(const std::vector<Rational>& roots)
{
    // The constant 1, which is also the result for an empty list. A root listed twice gives a
    // double root.
    Polynomial p{Rational(1)};
    for (const Rational& r : roots) {
        Polynomial next(p.size() + 1, Rational(0));
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Multiplying by λ − r moves p up one power and subtracts r·p in place. Roots 1, 1, 2
            // give (−1, 1), then (1, −2, 1), then (−2, 5, −4, 1).
            next[i + 1] = next[i + 1] + p[i];
            next[i] = next[i] - r * p[i];
        }
        p = next;
    }
    return p;
}

// Sums the products by power; each factor needs at least one coefficient. (−1/3, 1) times (−2, 0,
// 1) is (2/3, −2, −1/3, 1).
Polynomial Times(const Polynomial& a, const Polynomial& b)
{
    Polynomial p(a.size() + b.size() - 1, Rational(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            p[i + j] = p[i + j] + a[i] * b[j];
    return p;
}

struct Expected {
    // Compared only where exact is nullptr; otherwise the fraction's text decides.
    long double value;
    const char* exact; // the fraction's text where the root is one, else nullptr
    int multiplicity;
};

} // namespace

TEST(RealRoots, AsWorkedByHand)
{
    // 10⁻²⁰ in four steps, because 10²⁰ does not fit a long. The term 1 − 2·10⁻²⁰ built from it
    // would round to 1 as a double, merging the two close roots.
    const Rational e20 = Fraction(1, 100000) * Fraction(1, 100000) * Fraction(1, 100000) * Fraction(1, 100000);
    struct Case {
        const char* name;
        Polynomial polynomial;
        // Ascending, each distinct root once, since the check below pairs them by index.
        std::vector<Expected> roots;
    };
    const Case cases[] = {
        {"(λ − 1)²(λ − 2)", WithRoots({Rational(1), Rational(1), Rational(2)}), {{1, "1", 2}, {2, "2", 1}}},
        {"λ³", WithRoots({Rational(0), Rational(0), Rational(0)}), {{0, "0", 3}}},
        {"λ² − 2", {Rational(-2), Rational(0), Rational(1)}, {{-std::sqrt(2.0L), nullptr, 1}, {std::sqrt(2.0L), nullptr, 1}}},
        {"(λ − 1/3)(λ² − 2): a third is a third",
         Times(WithRoots({Fraction(1, 3)}), {Rational(-2), Rational(0), Rational(1)}),
         {{-std::sqrt(2.0L), nullptr, 1}, {1.0L / 3, "1/3", 1}, {std::sqrt(2.0L), nullptr, 1}}},
        {"((λ − 1)² − 2·10⁻²⁰)(λ − 2): two roots 2,8·10⁻¹⁰ apart",
         Times({Rational(1) - e20 * Rational(2), Rational(-2), Rational(1)}, WithRoots({Rational(2)})),
         {{1 - std::sqrt(2.0L) * 1e-10L, nullptr, 1}, {1 + std::sqrt(2.0L) * 1e-10L, nullptr, 1}, {2, "2", 1}}},
        {"roots 10⁻¹² and 2·10⁻¹² beside 1",
         WithRoots({Fraction(1, 1000000) * Fraction(1, 1000000), Fraction(2, 1000000) * Fraction(1, 1000000), Rational(1)}),
         {{1e-12L, "1/1000000000000", 1}, {2e-12L, "1/500000000000", 1}, {1, "1", 1}}},
        {"λ² + 1: none", {Rational(1), Rational(0), Rational(1)}, {}},
        {"a large double root and a small simple one",
         Times(WithRoots({Rational(1000000000), Rational(1000000000)}), WithRoots({Fraction(-7, 1000)})),
         {{-0.007L, "-7/1000", 1}, {1e9L, "1000000000", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rational> noGuesses;
        const std::vector<IsolatedRoot> roots = RealRoots(c.polynomial, 64, &noGuesses);
        // Stops the test on a wrong count, before the loop could index past the shorter list.
        ASSERT_EQ(roots.size(), c.roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            EXPECT_EQ(roots[i].multiplicity, c.roots[i].multiplicity) << "root " << i;
            EXPECT_EQ(roots[i].IsRational(), c.roots[i].exact != nullptr) << "root " << i;
            if (c.roots[i].exact) {
                // For a rational root low is the root itself, in lowest terms: 2·10⁻¹² reads
                // 1/500000000000.
                EXPECT_EQ(roots[i].low.Text(), c.roots[i].exact);
            } else {
                // Narrow, and about the root worked by hand.
                EXPECT_LE((roots[i].high - roots[i].low).ToDouble(), 1e-18 * std::fabs(static_cast<double>(c.roots[i].value)));
                // Relative to the root: near 1 the tolerance is 10⁻¹⁵, far below the 2.8·10⁻¹⁰
                // between the closest pair, so neither can pass for the other.
                EXPECT_NEAR(static_cast<double>(roots[i].Approximate()), static_cast<double>(c.roots[i].value),
                            1e-15 * std::fabs(static_cast<double>(c.roots[i].value)));
            }
        }
    }
}
