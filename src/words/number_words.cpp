// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/number_words.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "geometry/plain_numbers.h"
#include "geometry/rational.h"

namespace {

// value with this many decimals, through the C library in the "C" way:
// the point is put back if the locale wrote a comma.
std::string FixedDecimals(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    for (char& c : text)
        if (c == ',')
            c = '.';
    if (text.find_first_of("123456789") == std::string::npos && text[0] == '-')
        text.erase(0, 1); // no negative zero
    return text;
}

// "≈ 4.7·10⁻¹¹" from the significant digits "4700" (sign first, if any)
// and the value's power of ten.
std::string Scientific(std::string digits, long exponent)
{
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string mantissa = (negative ? "-" : "") + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
    static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(exponent < 0 ? -exponent : exponent))
        power += superscripts[digit - '0'];
    return "≈ " + mantissa + "·10" + power;
}

// Four (or digits) significant digits of any fraction, through MPFR: also
// where its value lies beyond the range of a double.
std::string Scientific(const std::string& fraction, int significant = 4)
{
    mpq_t q;
    mpq_init(q);
    mpq_set_str(q, fraction.c_str(), 10);
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_q(x, q, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(significant), x, MPFR_RNDN);
    const std::string text = digits;
    mpfr_free_str(digits);
    mpfr_clear(x);
    mpq_clear(q);
    return Scientific(text, static_cast<long>(exponent) - 1); // MPFR's digits are 0.dddd · 10^exponent
}

std::string Scientific(double value)
{
    Rational q = Rational::OfDouble(value);
    return Scientific(q.Text());
}

// A value that carries rounding, or a fraction too long to show.
std::string ApproximateText(double value)
{
    if (!std::isfinite(value))
        return "?";
    if (value != 0 && (std::fabs(value) >= 1e15 || std::fabs(value) < 1e-4))
        return Scientific(value);
    // Never more digits than a double holds: fifteen in all.
    const int before = std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(value == 0 ? 1 : value)))) + 1);
    const int most = std::max(0, std::min(10, 15 - before));
    int decimals = std::min(4, most);
    std::string text = FixedDecimals(value, decimals);
    while (text.back() == '0' && decimals < most)
        text = FixedDecimals(value, ++decimals);
    return "≈ " + text;
}

std::string RoundedText(double value)
{
    if (!std::isfinite(value))
        return "?";
    if (std::fabs(value) >= 1e15)
        return Scientific(value);
    // Up to six decimals a value within the tolerance of a short decimal is
    // that decimal (15° and not 15,000000000000002°); beyond, it is a value
    // known only approximately. Relative to the value alone: a determinant
    // of 10⁻¹² is not 0 (residues of rounding are made 0 where they arise).
    const double tolerance = Tolerance * std::fabs(value);
    if (value == 0)
        return "0";
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const std::string text = FixedDecimals(value, decimals);
        // Not strtod, which would read a comma under German settings.
        const double read = ReadPlainDecimal(text);
        if (std::fabs(read - value) <= tolerance)
            return text;
    }
    return ApproximateText(value);
}

// The fraction written out digit for digit when it is a decimal of at most
// 16 places and 20 digits (1,000030000300001 is 1,00001³); else nothing.
std::optional<std::string> FiniteDecimal(const std::string& fraction)
{
    mpq_t value, scaled;
    mpq_init(value);
    mpq_init(scaled);
    mpq_set_str(value, fraction.c_str(), 10);
    std::optional<std::string> text;
    mpz_t power;
    mpz_init_set_ui(power, 1);
    for (std::size_t decimals = 1; decimals <= 16 && !text; ++decimals) {
        mpz_mul_ui(power, power, 10);
        mpq_set_z(scaled, power);
        mpq_mul(scaled, scaled, value);
        if (mpz_cmp_ui(mpq_denref(scaled), 1) != 0)
            continue;
        const bool negative = mpz_sgn(mpq_numref(scaled)) < 0;
        mpz_abs(mpq_numref(scaled), mpq_numref(scaled));
        char* digits = mpz_get_str(nullptr, 10, mpq_numref(scaled));
        std::string whole = digits;
        std::free(digits);
        if (whole.size() <= decimals)
            whole.insert(0, decimals + 1 - whole.size(), '0');
        whole.insert(whole.size() - decimals, ".");
        if (whole.size() > 21)
            break;
        text = (negative ? "-" : "") + whole;
    }
    mpz_clear(power);
    mpq_clear(scaled);
    mpq_clear(value);
    return text;
}

} // namespace

std::string NumberText(const Number& number)
{
    if (!number.IsExact() && number.decimals > 0 && std::isfinite(number.value) && number.value != 0) {
        const double size = std::fabs(number.value);
        if (size >= 1e15 || size < 1e-4) {
            const int before = static_cast<int>(std::floor(std::log10(size))) + 1;
            return Scientific(Rational::OfDouble(number.value).Text(), std::clamp(before + number.decimals, 4, 17));
        }
        return "≈ " + FixedDecimals(number.value, number.decimals);
    }
    if (!number.IsExact())
        return RoundedText(number.value);
    // With square roots as a class writes them, where that stays legible.
    if (number.root)
        return number.exact.size() <= 40 ? number.exact : ApproximateText(number.value);
    const std::size_t slash = number.exact.find('/');
    if (slash == std::string::npos)
        return number.exact.size() <= 16 ? number.exact : Scientific(number.exact);
    if (const auto decimal = FiniteDecimal(number.exact))
        return *decimal;
    if (number.exact.size() <= 12)
        return number.exact; // 1/3, -2/7
    const double size = std::fabs(number.value);
    return size >= 1e-4 && size < 1e15 ? ApproximateText(number.value) : Scientific(number.exact);
}

std::vector<Eigenvalue> ToldApart(std::vector<Eigenvalue> values)
{
    for (std::size_t i = 1; i < values.size(); ++i) {
        Number& x = values[i - 1].value;
        Number& y = values[i].value;
        if ((x.IsExact() && y.IsExact()) || NumberText(x) != NumberText(y) || x.value == y.value)
            continue;
        // One decimal beyond the first where they differ, at most what
        // the larger one holds as a double.
        const double apart = std::fabs(x.value - y.value);
        const double size = std::max(std::fabs(x.value), std::fabs(y.value));
        const int limit = std::max(1, 16 - static_cast<int>(std::floor(std::log10(size))));
        const int decimals = std::min(limit, static_cast<int>(std::ceil(-std::log10(apart))) + 1);
        for (Number* n : {&x, &y})
            if (!n->IsExact())
                n->decimals = std::max(n->decimals, decimals);
    }
    return values;
}
