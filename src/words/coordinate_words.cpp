// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/coordinate_words.h"

#include "words/text.h"

namespace {

// A letter of a German word: a coordinate beside one is part of the word.
bool IsLetter(char32_t c)
{
    // The range from 0xC0 takes in the umlauts and ß; × (0xD7) and ÷ (0xF7) lie in it but are
    // signs, so a coordinate beside them is still renamed.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

constexpr char32_t CombiningArrow = 0x20D7; // x⃗
constexpr char32_t SubscriptOne = 0x2081;

bool IsCoordinate(char32_t c)
{
    return c == U'x' || c == U'y' || c == U'z';
}

std::u32string Numbered(char32_t letter)
{
    // Relies on x, y, z and ₁, ₂, ₃ being consecutive code points: z is 2 past x and gives 0x2083.
    return {U'x', static_cast<char32_t>(SubscriptOne + (letter - U'x'))};
}

} // namespace

std::string WithCoordinateNames(std::string_view text, CoordinateNames names)
{
    if (names == CoordinateNames::Letters)
        return std::string(text);
    const std::u32string in = Decode(text);
    const std::u32string_view plane = U"-Ebene";
    std::u32string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        const bool alone = IsCoordinate(c) && (i == 0 || !IsLetter(in[i - 1]));
        // The pair needs its own case, since each of its letters has a letter beside it and the
        // lone-letter test below would leave both as they are.
        if (alone && i + 1 < in.size() && IsCoordinate(in[i + 1]) && std::u32string_view(in).substr(i + 2, plane.size()) == plane) {
            // "xy-Ebene"
            out += Numbered(c) + Numbered(in[i + 1]);
            ++i;
            continue;
        }
        // The end of the text counts as a blank, so a coordinate in last place is renamed too.
        const char32_t next = i + 1 < in.size() ? in[i + 1] : U' ';
        if (alone && !IsLetter(next) && next != CombiningArrow)
            out += Numbered(c);
        else
            out += c;
    }
    return Encode(out);
}

std::string CoordinateName(int axis, CoordinateNames names)
{
    const char32_t letter = static_cast<char32_t>(U'x' + axis);
    return Encode(names == CoordinateNames::Numbered ? Numbered(letter) : std::u32string(1, letter));
}
