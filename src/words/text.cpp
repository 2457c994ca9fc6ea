// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/text.h"

#include <vector>

// Fills sentence patterns, swaps substrings and converts between UTF-8 and code points. Number
// texts pass from Written through ReplaceAll to WithMinus, while ShownLength counts on what Decode
// returns. The functions share no mutable state and return new values, so they can be called in
// any order.
std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> args(arguments);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument stays in the text as it is: "%3" with two
            // arguments comes out as "%3". Inserted text is not scanned again, so a "%1" inside an
            // argument survives.
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty `from` matches at every position, so the loop below would not end properly without
    // this return.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string WithMinus(std::string text)
{
    return ReplaceAll(std::move(text), "-", MinusSign);
}

std::string Written(std::string text, std::string_view separator)
{
    // The separator goes in first, then the minus: "-0.25" with "," becomes "-0,25", then "−0,25".
    // A hyphen in the separator would be turned into a minus too.
    return WithMinus(ReplaceAll(std::move(text), ".", separator));
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length, so the input must be well-formed UTF-8 and start
        // on a character boundary.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload, and each following byte adds six bits: E2 88 92
        // gives 2, then 8, then 0x12, together U+2212.
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(length);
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

std::size_t ShownLength(std::string_view text)
{
    std::size_t length = 0;
    // Two blocks of combining marks count as zero: x followed by U+20D7 decodes to two code points
    // but has length 1.
    for (const char32_t c : Decode(text))
        length += (c >= 0x300 && c <= 0x36F) || (c >= 0x20D0 && c <= 0x20FF) ? 0 : 1;
    return length;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}
