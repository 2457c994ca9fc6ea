// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/rotation_words.h"

#include "words/number_words.h"

#include <array>

#include "geometry/map_analysis.h"
#include "geometry/root_field.h"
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

std::optional<ExactTurn> ExactTurnOf(std::int32_t degrees, const std::string& separator)
{
    const std::optional<Surd> cosine = Surd::CosineOfDegrees(degrees), sine = Surd::SineOfDegrees(degrees);
    if (!cosine || !sine)
        return std::nullopt;
    const auto text = [&](const Surd& x) {
        // A fraction as every number of the window: 0,5 where it ends.
        const auto q = x.AsRational();
        std::string t = q ? NumberText(Number{q->ToDouble(), q->Text()}) : x.Text();
        if (const std::size_t at = t.find('.'); at != std::string::npos)
            t.replace(at, 1, separator);
        for (std::size_t at; (at = t.find('-')) != std::string::npos;)
            t.replace(at, 1, Minus);
        return t;
    };
    return ExactTurn{text(*cosine), text(*sine), text(-*sine)};
}
