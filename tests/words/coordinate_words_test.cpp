// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/coordinate_words.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* letters;
    const char* numbered;
};

} // namespace

TEST(CoordinateNames, RenamesEveryCoordinateAndNothingElse)
{
    const Case cases[] = {
        // Equations, with and without a coefficient before the letter.
        {"Fixebenen: alle Ebenen 2x − y + 3 · z = c (c beliebig)", "Fixebenen: alle Ebenen 2x₁ − x₂ + 3 · x₃ = c (c beliebig)"},
        {"≈ x − 0,8391 · z = 0", "≈ x₁ − 0,8391 · x₃ = 0"},
        {"y ≈ 4,7·10⁻¹¹", "x₂ ≈ 4,7·10⁻¹¹"},
        // Axes, planes and the sense of a turn.
        {"Spiegelung an der xy-Ebene (z = 0)", "Spiegelung an der x₁x₂-Ebene (x₃ = 0)"},
        {"Drehung um die y-Achse um 60°, von der x- zur z-Achse", "Drehung um die x₂-Achse um 60°, von der x₁- zur x₃-Achse"},
        {"die yz-Ebene und die xz-Ebene", "die x₂x₃-Ebene und die x₁x₃-Ebene"},
        // The shear's factor at the start of a bracket.
        {"P′ = P + (z − 3) · (2; 0; 0)", "P′ = P + (x₃ − 3) · (2; 0; 0)"},
        // Letters inside words, the position vector, and the box names.
        {"Zentrum, zentrische Streckung, zur Zeile", "Zentrum, zentrische Streckung, zur Zeile"},
        {"Fixgeraden: die Gerade x⃗ = (1; 2; 0) + t · (0; 0; 1)", "Fixgeraden: die Gerade x⃗ = (1; 2; 0) + t · (0; 0; 1)"},
        {"x⃗′ = A · x⃗ + b⃗", "x⃗′ = A · x⃗ + b⃗"},
        {"Verschiebung um den Vektor (vx; vy; vz)", "Verschiebung um den Vektor (vx; vy; vz)"},
        // At both ends of the text, and umlauts beside a letter.
        {"x", "x₁"},
        {"Größe z", "Größe x₃"},
        {"äx", "äx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithCoordinateNames(c.letters, CoordinateNames::Numbered), c.numbered) << c.letters;
        EXPECT_EQ(WithCoordinateNames(c.letters, CoordinateNames::Letters), c.letters);
    }
}

TEST(CoordinateNames, NamesEachAxis)
{
    EXPECT_EQ(CoordinateName(0, CoordinateNames::Letters), "x");
    EXPECT_EQ(CoordinateName(2, CoordinateNames::Letters), "z");
    EXPECT_EQ(CoordinateName(0, CoordinateNames::Numbered), "x₁");
    EXPECT_EQ(CoordinateName(1, CoordinateNames::Numbered), "x₂");
    EXPECT_EQ(CoordinateName(2, CoordinateNames::Numbered), "x₃");
}
