// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers as text with a point, whatever the locale, and the bits of a
// double: what <charconv> and <bit> give, with the same results where a
// standard library lacks them. The browser build's libc++ 13 has neither
// std::bit_cast nor std::to_chars for floating-point numbers; there the
// C library's printf and strtod (exact in both, and without locales in the
// browser) stand in.

#if defined(__cpp_lib_to_chars)
#define RAUM_HAVE_FLOAT_CHARCONV 1
#else
#define RAUM_HAVE_FLOAT_CHARCONV 0
#endif

template <class To, class From>
To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// The shortest text that reads back as the same double, as std::to_chars
// writes it: "0.1", "1.75e-07", "-1e+300", "100".
std::string ShortestText(double value);
// value with `decimals` digits after the first, in the form d.ddde±XX.
std::string ScientificText(double value, int decimals);
// The number a text of digits, point and exponent stands for, correctly
// rounded; 0 where the text is none.
double ReadPlainDecimal(std::string_view text);

// The stand-ins themselves, built everywhere so that they are checked
// against the standard library where it has the real thing.
namespace printf_charconv {
std::string ShortestText(double value);
std::string ScientificText(double value, int decimals);
double ReadPlainDecimal(std::string_view text);
} // namespace printf_charconv
