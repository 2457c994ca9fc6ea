// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <mpfr.h>

#include "geometry/rational.h"

// The real roots of a polynomial with rational coefficients, found exactly:
// each distinct root is isolated in an interval by Sturm's sequence and the
// signs of the polynomial at fractions, so that two roots 10⁻¹⁰ apart are two
// roots and a double root is one, whatever the size of the coefficients.
// Coefficients lowest degree first: {r, q, p, 1} is λ³ + p·λ² + q·λ + r.
using Polynomial = std::vector<Rational>;

struct IsolatedRoot {
    // The root lies strictly between low and high, or is low when low == high
    // (then it is that fraction).
    Rational low, high;
    int multiplicity = 1;

    bool IsRational() const { return low == high; }
    // The midpoint of the interval, rounded to double.
    double Approximate() const;
};

// Every distinct real root, from the smallest, each interval narrowed until
// its width is at most 2^−bits of the root's size. With guesses, a root
// that is a fraction is found as that fraction (low == high): among the
// guesses, or as the simplest fraction of its interval narrowed to 512
// bits; without, only where bisection meets it (whole numbers, halves …).
std::vector<IsolatedRoot> RealRoots(const Polynomial& polynomial, int bits = 64, const std::vector<Rational>* guesses = nullptr);

// The root narrowed further, to 2^−bits of its size.
void Narrow(const Polynomial& polynomial, IsolatedRoot& root, int bits);

// The root into x (its precision set by the caller), from the midpoint.
void RootValue(const IsolatedRoot& root, mpfr_t x);

// λ³ − trace·λ² + … of a 3 × 3 matrix given row by row: det(λ·I − A),
// lowest degree first.
Polynomial CharacteristicPolynomial(const std::array<Rational, 9>& A);
