// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The little the words need of text, on UTF-8 strings of the standard
// library: the placeholders of a sentence filled in, a minus sign for the
// hyphen, and how many characters a text shows.

// "%1 und %2" with the arguments in place of %1 … %9.
std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Every `from` in text replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The minus sign (U+2212) in place of each hyphen-minus.
std::string WithMinus(std::string text);

// A number text of the analysis or of the standard library ("-0.25") as the
// window writes it: the separator given, a minus sign.
std::string Written(std::string text, std::string_view separator);

bool Contains(std::string_view text, std::string_view part);

// The characters a text shows: code points, a combining mark (the arrow of
// x⃗) not counted.
std::size_t ShownLength(std::string_view text);

// UTF-8 and code points, for texts this program writes.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

inline const std::string MinusSign = "\u2212";

// The parts with `separator` between them.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator);
