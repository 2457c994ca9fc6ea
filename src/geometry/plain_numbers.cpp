// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/plain_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string ShortestText(double value)
{
#if RAUM_HAVE_FLOAT_CHARCONV
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
#else
    return printf_charconv::ShortestText(value);
#endif
}

std::string ScientificText(double value, int decimals)
{
#if RAUM_HAVE_FLOAT_CHARCONV
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals).ptr;
    return std::string(buffer, end);
#else
    return printf_charconv::ScientificText(value, decimals);
#endif
}

double ReadPlainDecimal(std::string_view text)
{
#if RAUM_HAVE_FLOAT_CHARCONV
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
#else
    return printf_charconv::ReadPlainDecimal(text);
#endif
}

namespace printf_charconv {

std::string ScientificText(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    return buffer;
}

double ReadPlainDecimal(std::string_view text)
{
    // strtod would take blanks, a sign "+", hexadecimal and words that
    // from_chars refuses; the texts read here are digits, point, exponent.
    const std::string copy(text);
    char* end = nullptr;
    const double read = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() ? 0.0 : read;
}

std::string ShortestText(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the value; printf
    // rounds correctly, so that these are the digits nearest the value.
    std::string scientific;
    for (int decimals = 0; decimals <= 16; ++decimals) {
        scientific = ScientificText(value, decimals);
        if (std::strtod(scientific.c_str(), nullptr) == value)
            break;
    }
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (digits.size() > 1)
        digits.erase(1, 1); // the point
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());

    // In the style of %f: whole numbers written out to the last digit of
    // their exact value, as the standard library does.
    std::string fixed;
    if (exponent >= count - 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
        fixed = buffer;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        fixed.assign(static_cast<std::size_t>(-exponent - 1), '0');
        fixed.insert(0, "0.");
        fixed += digits;
    }
    // In the style of %e, with the fewest digits.
    std::string shortScientific = digits.substr(0, 1);
    if (count > 1)
        shortScientific += "." + digits.substr(1);
    shortScientific += scientific.substr(e);
    // The shorter of the two, %f where both are as long.
    const std::string& shown = fixed.size() <= shortScientific.size() ? fixed : shortScientific;
    return negative ? "-" + shown : shown;
}

} // namespace printf_charconv
