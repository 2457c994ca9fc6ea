// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/rotation_words.h"

#include <array>
#include <cstdlib>

namespace {

const char* const Minus = "\u2212";
const char* const AxisLetters[] = {"x", "y", "z"};

// The pair that a positive turn about the axis carries one into the
// other, by the right hand: about x from y to z, about y from z to x,
// about z from x to y.
std::array<int, 2> RightHandPair(int axis)
{
    return {(axis + 1) % 3, (axis + 2) % 3};
}

std::string FromTo(int from, int to)
{
    return std::string("von der ") + AxisLetters[from] + "- zur " + AxisLetters[to] + "-Achse";
}

std::string Signed(long long value)
{
    return value < 0 ? Minus + std::to_string(-value) : std::to_string(value);
}

} // namespace

std::string MenuTurnWords(int axis, std::int32_t degrees)
{
    std::string words = "um " + Signed(degrees) + "°";
    if (degrees % 180 == 0)
        return words;
    auto [from, to] = RightHandPair(axis);
    // About y the menu turns x towards z: against the right hand.
    const bool againstRightHand = axis == 1;
    if (againstRightHand)
        std::swap(from, to);
    if (degrees < 0)
        std::swap(from, to);
    words += ", " + FromTo(from, to);
    if (againstRightHand)
        words += "; nach der rechten Hand " + Signed(-static_cast<long long>(degrees)) + "°";
    return words;
}

std::string RightHandSense(int axis, double degrees)
{
    if (degrees == 0 || degrees == 180 || degrees == -180)
        return {};
    auto [from, to] = RightHandPair(axis);
    if (degrees < 0)
        std::swap(from, to);
    return ", " + FromTo(from, to);
}

std::optional<ExactTurn> ExactTurnOf(std::int32_t degrees)
{
    if (degrees % 15 != 0)
        return std::nullopt;
    // cos of 0°, 15°, …, 90°; sin φ = cos (90° − φ).
    static const char* const Cosines[] = {"1", "(√6 + √2)/4", "√3/2", "√2/2", "1/2", "(√6 − √2)/4", "0"};
    const auto cosine = [](long steps) -> std::string {
        // steps of 15°, any whole number: fold into 0…23, then into 0…6
        // with a sign.
        long s = ((steps % 24) + 24) % 24;
        bool negative = false;
        if (s > 12)
            s = 24 - s; // cos is even
        if (s > 6) {
            s = 12 - s; // cos(180° − φ) = −cos φ
            negative = true;
        }
        const std::string text = Cosines[s];
        return negative && text != "0" ? Minus + text : text;
    };
    const long steps = degrees / 15;
    return ExactTurn{cosine(steps), cosine(6 - steps)};
}
