// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any finite double: FormatCoordinate gives a text of the display grammar,
// never empty and never a negative zero, that lies near the value.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "words/number_text.h"

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// «-»? integer «,» digit, the integer without leading zeros and at most
// three digits; or «-»? digit («,» one or two digits)? «E» exponent ≥ 3.
bool MatchesGrammar(const std::string& text)
{
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t start = i;
    while (i < text.size() && Digit(text[i]))
        ++i;
    const std::size_t integerDigits = i - start;
    if (integerDigits == 0)
        return false;
    if (i < text.size() && text[i] == 'E') {
        if (integerDigits != 1 || text[start] == '0')
            return false;
        const std::string exponent = text.substr(i + 1);
        return !exponent.empty() && exponent[0] != '0' && exponent.size() <= 3 &&
               exponent.find_first_not_of("0123456789") == std::string::npos && std::stoi(exponent) >= 3;
    }
    if (integerDigits > 3 || (integerDigits > 1 && text[start] == '0'))
        return false;
    if (i >= text.size() || text[i] != ',')
        return false;
    ++i;
    if (i < text.size() && Digit(text[i]) && i + 1 == text.size())
        return true;
    // The exponent form with a fraction: d,dE… or d,ddE…
    std::size_t j = i;
    while (j < text.size() && Digit(text[j]))
        ++j;
    if (integerDigits != 1 || text[start] == '0' || j == i || j - i > 2 || j >= text.size() || text[j] != 'E')
        return false;
    const std::string exponent = text.substr(j + 1);
    return !exponent.empty() && exponent[0] != '0' && exponent.size() <= 3 &&
           exponent.find_first_not_of("0123456789") == std::string::npos && std::stoi(exponent) >= 3;
}

// In long double, so that «1,8E308» (above the largest double) reads back.
long double ReadBack(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    return std::strtold(text.c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const std::string text = FormatCoordinate(value, ",");
    if (text.empty() || text == "-0,0" || !MatchesGrammar(text))
        std::abort();
    // At most three significant digits and one decimal survive: the text
    // lies within half a unit of its last digit, and 0.05 at the finest.
    const long double shown = ReadBack(text);
    const long double tolerance = std::max(0.05L, std::fabs(static_cast<long double>(value)) * 0.0051L);
    if (!(std::fabs(shown - value) <= tolerance * (1 + 1e-12L)))
        std::abort();
    return 0;
}
