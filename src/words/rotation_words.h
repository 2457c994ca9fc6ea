// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How a class is told which way a turn goes, in words that do not depend on
// a rule of thumb: "von der x- zur z-Achse". The menu's turns follow the
// matrix table (−sin above the diagonal in all three), so a positive angle
// turns y towards z about x, x towards y about z, and x towards z about y;
// the right hand about the positive y axis turns z towards x, so there the
// menu's angle and the right hand's differ in sign. Texts are UTF-8, with a
// minus sign (U+2212), and German.

// The menu's turn about the axis (0: x, 1: y, 2: z) by the degrees typed,
// as the step names it: "um 60°, von der y- zur z-Achse"; about y
// "um 60°, von der x- zur z-Achse; nach der rechten Hand −60°". No sense
// for a multiple of 180°, which turns both ways alike.
std::string MenuTurnWords(int axis, std::int32_t degrees);

// A turn about the positive coordinate axis by the right hand, as the
// analysis states it: ", von der x- zur z-Achse" for −60° about y; empty
// for a multiple of 180°. degrees is the angle's value, −180 < φ ≤ 180.
std::string RightHandSense(int axis, double degrees);

// cos, sin and −sin of a multiple of 15° as a textbook writes them, with a
// slash for the fraction: "0,5" (with the separator given), "√3/2",
// "(√6 + √2)/4", "−√2/2", "−(√6 − √2)/4", "0"; nothing for other angles.
struct ExactTurn {
    std::string cosine, sine, minusSine;
};
std::optional<ExactTurn> ExactTurnOf(std::int32_t degrees, const std::string& separator);
