// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/number_text.h"

#include "geometry/linear_maps.h"
#include "geometry/plain_numbers.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is no hexadecimal digit, which ReadDigits takes as the end of a
// valid number.
int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void RejectInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

[[noreturn]] void RejectDecimal(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// Reads digits of the given base up to the end of the text; nullopt-like -1
// when there are none or the value passes the limit.
long long ReadDigits(std::string_view digits, int base, long long limit)
{
    // No digits is an error, so a sign or a hexadecimal prefix alone is refused.
    if (digits.empty())
        return -1;
    long long value = 0;
    for (const char c : digits) {
        const int d = base == 16 ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
        if (d < 0)
            return -1;
        // The limit is checked after each digit, so the value stays at most 2^32−1 before the next
        // step and the product cannot overflow 64 bits, however long the text is.
        value = value * base + d;
        if (value > limit)
            return -1;
    }
    return value;
}

std::size_t HexPrefixLength(std::string_view rest)
{
    // The two-character prefix starts with a digit, so a plain "0" must not count as one: only the
    // x after it makes the number hexadecimal.
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return 2;
    if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        return 1;
    return 0;
}

} // namespace

std::int32_t ReadInteger(std::string_view text)
{
    const std::string_view rest = text.substr(SkipBlanks(text, 0));
    // Hexadecimal is tried before the sign is looked at, so "-$10" goes the decimal way and is
    // refused at the "$".
    if (const std::size_t prefix = HexPrefixLength(rest)) {
        const long long value = ReadDigits(rest.substr(prefix), 16, 0xFFFFFFFFLL);
        if (value < 0)
            RejectInteger(text);
        // $80000000 … $FFFFFFFF are the negative numbers of the same bits.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const bool negative = rest.starts_with('-');
    const std::size_t signLength = (negative || rest.starts_with('+')) ? 1 : 0;
    // The negative side reaches one further. The amount 2147483648 fits only because it is held in
    // 64 bits until the sign is applied.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    const long long value = ReadDigits(rest.substr(signLength), 10, limit);
    if (value < 0)
        RejectInteger(text);
    return static_cast<std::int32_t>(negative ? -value : value);
}

Extended ReadDecimal(std::string_view text, std::string_view separator)
{
    // The value is digits × 10^exponent10: the digits of the mantissa without
    // its separator, and the exponent less the digits after the separator.
    std::size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    // For "12,5e3" the digits become "125" and the exponent −1 + 3 = 2, which is 12500. Nothing is
    // rounded before FromDecimal gets the digits.
    std::string digits;
    long exponent10 = 0;
    bool mantissaTaken = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        digits += text[pos++];
        mantissaTaken = true;
    }
    // The separator may be several bytes long, so it is compared and skipped as a whole.
    if (!separator.empty() && text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        mantissaTaken = true;
        while (pos < text.size() && IsDigit(text[pos])) {
            digits += text[pos++];
            --exponent10;
        }
    }
    // Digits on either side of the separator are enough: "5," and ",5" both pass.
    if (!mantissaTaken)
        RejectDecimal(text);

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            exponentNegative = text[pos++] == '-';
        // Exponent digits count only while the exponent is below 500; a digit
        // left over makes the text invalid below.
        long exponent = 0;
        while (pos < text.size() && IsDigit(text[pos]) && exponent < 500)
            exponent = exponent * 10 + (text[pos++] - '0');
        // Added to what the decimals already took off, not put in its place. An "e" without digits
        // adds 0, so "5e" reads as 5.
        exponent10 += exponentNegative ? -exponent : exponent;
    }

    pos = SkipBlanks(text, pos);
    // Whatever the steps above did not consume is refused here, such as a second separator or the
    // other one.
    if (pos != text.size())
        RejectDecimal(text);

    const Extended value = Extended::FromDecimal(negative, digits, exponent10);
    if (value.IsInfinite())
        RejectDecimal(text); // beyond the largest extended number
    return value;
}

namespace {

// Digits with at most one separator, nothing else: exactly the fraction
// they stand for. Nothing for any other text.
std::optional<Rational> ExactDecimal(std::string_view text, std::string_view separator)
{
    // Signs and exponents are refused, so the callers strip a sign first. "1,50" gives the digits
    // "150" and 2 decimals, hence 150/100 = 3/2.
    std::string digits;
    long decimals = 0;
    bool separated = false;
    for (std::size_t pos = 0; pos < text.size();) {
        if (IsDigit(text[pos])) {
            digits += text[pos++];
            decimals += separated ? 1 : 0;
        } else if (!separated && !separator.empty() && text.substr(pos).starts_with(separator)) {
            separated = true;
            pos += separator.size();
        } else {
            return std::nullopt;
        }
    }
    // A separator alone has no digits and is no number; the upper bound keeps the exact arithmetic
    // below to numbers of at most 30 digits.
    if (digits.empty() || digits.size() > 30)
        return std::nullopt;
    Rational value(0);
    for (const char d : digits)
        value = value * Rational(10) + Rational(d - '0');
    for (long i = 0; i < decimals; ++i)
        value = value / Rational(10);
    return value;
}

// The text with blanks gone, U+2212 as "-", "sqrt(n)" and "√(n)" as "√n".
std::string Plainer(std::string_view text)
{
    std::string s;
    for (const char c : text)
        if (c != ' ')
            s += c;
    // Searches from the start after each replacement, so it ends only because no replacement
    // contains the text it replaces.
    const auto replace = [&](const std::string& from, const std::string& to) {
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, from.size(), to);
    };
    // The minus is replaced before the brackets are opened, so "√(−2)" ends as "√-2", the form
    // ReadMapEntry looks for.
    replace("\u2212", "-");
    replace("\u00B7", "");
    replace("*", "");
    // Only the brackets of the root go; what follows them stays outside it: "sqrt(3)/2" becomes
    // "√3/2".
    for (const std::string open : {"sqrt(", "\u221A("}) {
        for (std::size_t at; (at = s.find(open)) != std::string::npos;) {
            const std::size_t close = s.find(')', at);
            // An unclosed bracket gives the empty text. ReadExactEntry takes that as no exact
            // entry, and ReadMapEntry then leaves the original text to ReadDecimal, which refuses
            // it.
            if (close == std::string::npos)
                return {};
            s = s.substr(0, at) + "\u221A" + s.substr(at + open.size(), close - at - open.size()) + s.substr(close + 1);
        }
    }
    return s;
}

} // namespace

std::optional<Surd> ReadExactEntry(std::string_view text, std::string_view separator)
{
    const std::string s = Plainer(text);
    const std::string root = "\u221A";
    // The search starts at 1 to let a leading minus through; one further in, as in "√-2", makes
    // the entry invalid. A text with neither slash nor root is left to ReadDecimal.
    const std::size_t slash = s.find('/'), sign = s.find('-', 1);
    if (s.empty() || sign != std::string::npos || (slash == std::string::npos && s.find(root) == std::string::npos))
        return std::nullopt;
    std::string_view rest = s;
    const bool negative = rest.front() == '-';
    if (negative || rest.front() == '+')
        rest.remove_prefix(1);
    // [p[/q]] √n [/d], or p/q.
    Surd value(1);
    // The text is split at the root. "1/2√3" has "1/2" before and "3" after it, giving 1/2 · √3;
    // "√2/2" has nothing before, so the factor stays 1, and the division comes from the part
    // after.
    const std::size_t at = rest.find(root);
    const std::string_view before = at == std::string::npos ? rest : rest.substr(0, at);
    std::string_view after = at == std::string::npos ? std::string_view{} : rest.substr(at + root.size());
    if (!before.empty()) {
        const std::size_t over = before.find('/');
        // ExactDecimal refuses a slash, so a second one, as in "1/2/3", lands in the denominator
        // and fails there.
        const auto p = ExactDecimal(before.substr(0, over), separator);
        const auto q = over == std::string::npos ? std::optional(Rational(1)) : ExactDecimal(before.substr(over + 1), separator);
        if (!p || !q || q->IsZero())
            return std::nullopt;
        value = Surd(*p / *q);
    }
    if (at != std::string::npos) {
        const std::size_t over = after.find('/');
        const auto n = ExactDecimal(after.substr(0, over), separator);
        // The number under the root must be whole and below 2^32. A double holds such a number
        // exactly, so the conversion to an integer loses nothing.
        if (!n || *n != n->Floor() || n->ToDouble() >= 4294967296.0)
            return std::nullopt;
        try {
            value = value * Surd::Root(static_cast<std::uint64_t>(n->ToDouble()));
        } catch (const RootFieldTooLarge&) {
            // A root beyond what the root field can hold counts as no exact entry, so the caller
            // sees an empty result and not this exception.
            return std::nullopt;
        }
        if (over != std::string::npos) {
            const auto d = ExactDecimal(after.substr(over + 1), separator);
            if (!d || d->IsZero())
                return std::nullopt;
            value = value / Surd(*d);
        }
    }
    // The sign is applied last and so covers the whole entry: "-√3/2" is −(√3/2).
    return negative ? -value : value;
}

double ReadMapEntry(std::string_view text, std::string_view separator)
{
    // Fractions and roots are worked out exactly and rounded once, at the end. A result too large
    // for a double falls through and is refused below.
    if (const auto exact = ReadExactEntry(text, separator)) {
        const double value = exact->NearestDouble();
        if (std::isfinite(value))
            return value;
    }
    const std::string plain = Plainer(text);
    // A text with a slash or a root does not get past this block: each way through it throws, and
    // the first reason that fits is the one named.
    if (plain.find('/') != std::string::npos || plain.find("\u221A") != std::string::npos) {
        // Said what is wrong where a class would miss it: "1/0", "√(−2)".
        const std::string quoted = "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
        if (plain.find("\u221A-") != std::string::npos)
            throw EConvertError(quoted + ": die Wurzel aus einer negativen Zahl ist keine reelle Zahl");
        // Looks at each denominator, which ends at the next slash or root. In "√2/0,0" it is
        // "0,0", which ExactDecimal reads as zero.
        for (std::size_t slash = plain.find('/'); slash != std::string::npos; slash = plain.find('/', slash + 1)) {
            std::string_view denominator = std::string_view(plain).substr(slash + 1);
            denominator = denominator.substr(0, std::min(denominator.find('/'), denominator.find("\u221A")));
            if (const auto d = ExactDecimal(denominator, separator); d && d->IsZero())
                throw EConvertError(quoted + ": durch 0 kann nicht geteilt werden");
        }
        RejectDecimal(text);
    }
    // Decimals are read from the text as typed, not from the plainer form, so ReadDecimal's own
    // rules on blanks and exponents hold.
    return StretchFactor(ReadDecimal(text, separator));
}

std::string FormatCoordinate(double value, std::string_view separator)
{
    std::string zero = "0";
    zero += separator;
    zero += '0';
    // Catches −0.0 too, as it equals 0.0.
    if (value == 0.0)
        return zero;

    // |v| = 0.d1 d2 … d18 × 10^E, the exact value rounded at the 18th digit.
    const std::string scientific = ScientificText(std::fabs(value), 17);
    // The text has the form d.ddd…e±xx: the first digit at 0, the point at 1, 17 more digits from
    // 2, the "e" at 19 and the exponent's sign at 20. A different count of digits passed above
    // would shift these places.
    const char* buffer = scientific.c_str();
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    int exponent = std::atoi(buffer + 20) + 1;

    // Keep at most three significant digits and at most one after the point.
    const int kept = std::min(exponent + 1, 3);
    // Below 0.01 even the rounding digit lies past the tenths. From 0.01 up to 0.1 kept is 0 and
    // the digits still decide: 0.05 rounds up to "0,1", 0.04 to zero.
    if (kept < 0)
        return zero;
    // 12.34 has exponent 2 and keeps "123"; the next digit, 4, leaves it so, and the text is
    // "12,3".
    std::string shown = digits.substr(0, kept);
    if (digits[kept] >= '5') {
        // Half away from zero, carrying to the left.
        int i = kept - 1;
        while (i >= 0 && shown[i] == '9')
            shown[i--] = '0';
        // With 99.95 the kept "999" overflows: it becomes "1" with exponent 3 and shows as
        // "100,0". When no digit was kept, i starts at −1 and the same branch gives the 1.
        if (i >= 0) {
            ++shown[i];
        } else {
            // All nines: the carry gives a 1 and one more digit before the
            // point. (Filled, not assigned from "1": for that GCC 12 sees a
            // copy of 2^63 overlapping bytes that cannot happen, and warns.)
            shown.assign(1, '1');
            ++exponent;
        }
    }
    // Zeros at the end go so that the exponent form stays short, "1E3" for 999.5; the fixed form
    // puts back those it needs.
    while (!shown.empty() && shown.back() == '0')
        shown.pop_back();
    if (shown.empty())
        return zero;

    // The sign is set only after every return of zero, so −0.04 shows as "0,0" without a minus.
    std::string text = value < 0 ? "-" : "";
    // Tested after rounding, as the carry can raise the exponent from 3 to 4. 1234 has exponent 4
    // and digits "123", and shows as "1,23E3": one less, since here one digit stands before the
    // point.
    if (exponent > 3) {
        text += shown[0];
        if (shown.size() > 1) {
            text += separator;
            text.append(shown, 1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
        return text;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(exponent);
    std::string padded = shown;
    // Fills up to the units and one decimal: 20 was cut to "2", becomes "200" and shows as "20,0".
    if (padded.size() < integerDigits + 1)
        padded.resize(integerDigits + 1, '0');
    // Exponent 0 means a number below 1: no digit belongs before the separator, so a 0 is written
    // there.
    text += exponent == 0 ? std::string("0") : padded.substr(0, integerDigits);
    text += separator;
    text += padded[integerDigits];
    return text;
}

namespace {

bool ReadsAsDecimal(std::string_view text, std::string_view separator)
{
    // Reads for the exception alone, so a hint promises just what ReadDecimal would accept.
    try {
        ReadDecimal(text, separator);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

std::string ConversionHint(std::string_view text, BoxKind kind, std::string_view separator)
{
    // The settings' separator plays no part here: a decimal is no whole number with either one.
    if (kind == BoxKind::Integer) {
        // A decimal with either separator, or an exponent: a number, but not
        // a whole one as the box wants it. (A stray blank is another fault.)
        if (text.find_first_of(",.eE") != std::string_view::npos &&
            (ReadsAsDecimal(text, ",") || ReadsAsDecimal(text, ".")))
            return "Nur ganze Zahlen.";
        return {};
    }
    // Tries the separators that are not the one set; with one other than comma and point set, both
    // get a turn.
    for (const std::string_view other : {std::string_view(","), std::string_view(".")}) {
        if (other == separator)
            continue;
        const std::size_t at = text.find(other);
        // Only a single wrong separator is mended. "1.2.3" has two and gets no hint.
        if (at == std::string_view::npos || text.find(other, at + 1) != std::string_view::npos)
            continue;
        std::string mended(text);
        mended.replace(at, other.size(), separator);
        // The mended text must read as a number: "1.234,5" would become "1,234,5" and is passed
        // over.
        if (!ReadsAsDecimal(mended, separator))
            continue;
        // The blanks at both ends are cut for the message. The text holds the separator just put
        // in, so a character other than a blank is found.
        const std::size_t first = mended.find_first_not_of(' ');
        mended = mended.substr(first, mended.find_last_not_of(' ') - first + 1);
        const std::string name = separator == "," ? "das Komma"
                                 : separator == "." ? "der Punkt"
                                                    : "„" + std::string(separator) + "“";
        return "Dezimalzeichen ist " + name + ": " + mended;
    }
    return {};
}
