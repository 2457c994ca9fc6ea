// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/coordinate_words.h"

namespace {

// UTF-8 to code points and back; the statements are well-formed UTF-8,
// written by this program.
std::u32string Decode(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

std::string Encode(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A letter of a German word: a coordinate beside one is part of the word.
bool IsLetter(char32_t c)
{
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
        if (alone && i + 1 < in.size() && IsCoordinate(in[i + 1]) && std::u32string_view(in).substr(i + 2, plane.size()) == plane) {
            // "xy-Ebene"
            out += Numbered(c) + Numbered(in[i + 1]);
            ++i;
            continue;
        }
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
