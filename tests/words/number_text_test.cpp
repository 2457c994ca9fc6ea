// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "geometry/errors.h"
#include "words/number_text.h"

#include <mpfr.h>

namespace {

// Turns the outcome of a conversion into text, so that one comparison checks both that the input
// was refused and how the message reads. A normal return gives "(accepted)", which cannot equal an
// expected message, since those begin with a quote mark. An exception of another type passes
// through and fails the test.
std::string ConvertMessage(auto&& convert)
{
    try {
        convert();
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "(accepted)";
}

} // namespace

TEST(ReadInteger, Accepted)
{
    struct Case { const char* text; std::int32_t value; };
    // Hexadecimal digits fill a 32-bit pattern, so "$FFFFFFFF" is -1 and "$80000000" is INT32_MIN.
    // Leading zeros do not count towards the width: "$00000000000A" has twelve digits and still
    // gives 10.
    const Case cases[] = {
        {"7", 7}, {"  -12", -12}, {"+5", 5}, {"007", 7}, {"0", 0}, {"-0", 0},
        {"$1F", 31}, {"x1F", 31}, {"X1f", 31}, {"0x1f", 31}, {"0X1F", 31},
        {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"$7fffffff", INT32_MAX},
        {"$00000000000A", 10}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"0000000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInteger(c.text), c.value);
    }
}

TEST(ReadInteger, RejectedWithTheTextQuotedAsTyped)
{
    // Blanks may lead but not follow, and a tab is no blank. A sign goes with decimal digits only,
    // so "-$10" fails. "2147483648" is one above INT32_MAX, and "$100000000" needs a 33rd bit.
    const char* texts[] = {"", "  ", "7 ", "1,5", "1.5", "-$10", "- 5", "+", "-",
                           "2147483648", "-2147483649", "$100000000", "$", "0x",
                           "x", "1e3", "12a", "\t7", "+0x10", "٣"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertMessage([&] { ReadInteger(text); }),
                  "'" + std::string(text) + "' ist kein gültiger Integerwert");
    }
}

// Reads to extended precision first and then narrows to double. The separator is a string, not a
// char, because it may take more than one byte in UTF-8.
double AsDouble(std::string_view text, std::string_view separator = ",")
{
    return ReadDecimal(text, separator).ToDouble();
}

TEST(ReadDecimal, AcceptedWithComma)
{
    struct Case { const char* text; double value; };
    // Unlike ReadInteger, blanks are accepted at both ends. A lone separator counts as zero, and
    // an exponent without digits as exponent 0, so "1e-" is 1. "1e-4999" underflows to 0 instead
    // of being refused.
    const Case cases[] = {
        {"1,75", 1.75}, {" -2,5 ", -2.5}, {"3", 3.0}, {",5", 0.5}, {"5,", 5.0},
        {",", 0.0}, {"+,", 0.0}, {"1e2", 100.0}, {"1E+2", 100.0}, {"2,5e-1", 0.25},
        {"1e", 1.0}, {"1e-", 1.0}, {"1e0000000000005", 1e5}, {"0,000125e3", 0.125},
        {"1e-4999", 0.0}, {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AsDouble(c.text), c.value);
    }
    // -0.0 == 0.0 holds for doubles, so the table above could not show a lost sign; the sign bit
    // is read directly.
    EXPECT_TRUE(ReadDecimal("-0", ",").Bits().negative);
}

TEST(ReadDecimal, IsCorrectlyRoundedToExtended)
{
    // value = significand × 2^(exponent − 63)
    struct Case { const char* text; int exponent; std::uint64_t significand; };
    // "1,75" by the formula: 0xE000000000000000 is 1.75 · 2^63, and with exponent 0 the factor
    // 2^-63 leaves 1.75. The tie is 2^64 + 1: from 2^64 on, neighbours lie 2 apart, so it falls
    // midway between 2^64 and 2^64 + 2 and goes to the even significand.
    const Case cases[] = {
        {"0,1", -4, 0xCCCCCCCCCCCCCCCDu},  // nearer a tenth than any double
        {"1,75", 0, 0xE000000000000000u},
        {"1e400", 1328, 0xDA763FC8CB9FF9E6u},
        {"1e4932", 16383, 0xD72CB2A95C7EF6CDu},
        {"18446744073709551615", 63, 0xFFFFFFFFFFFFFFFFu},
        {"18446744073709551617", 64, 0x8000000000000000u}, // a tie, to even
        {"3,6451995318824746e-4951", -16382, 1},             // the smallest subnormal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExtendedBits bits = ReadDecimal(c.text, ",").Bits();
        EXPECT_EQ(bits.exponent, c.exponent);
        EXPECT_EQ(bits.significand, c.significand);
        EXPECT_FALSE(bits.infinite);
    }
}

TEST(ReadDecimal, ValuesBeyondTheDoubleButWithinExtendedRange)
{
    // The range of a double is enforced when the value is stored, not when the text is read: the
    // same "1e400" has its extended bits checked above. DBL_MAX itself must still pass.
    EXPECT_THROW(StoreAsDouble(ReadDecimal("1e400", ",")), EOverflow);
    EXPECT_THROW(StoreAsDouble(ReadDecimal("-1,2e309", ",")), EOverflow);
    EXPECT_EQ(StoreAsDouble(ReadDecimal("1,7976931348623157e308", ",")), DBL_MAX);
}

TEST(ReadDecimal, Rejected)
{
    // "1e4932" is read above, but "2e4932" exceeds the largest extended number, about 1.19e4932.
    // "e5" has neither digit nor separator before the exponent, whereas a lone "," is accepted.
    const char* texts[] = {"1.75", "", "-", "1 000", "1e5000", "1e-5000", "1e4999", "2e4932",
                           "e5", "  ", "1,5,", "1e+-2", "inf", "0x10", "1,75x", "$1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertMessage([&] { ReadDecimal(text, ","); }),
                  "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(ReadDecimal, FollowsTheSeparator)
{
    EXPECT_EQ(AsDouble("1.75", "."), 1.75);
    EXPECT_THROW(ReadDecimal("1,75", "."), EConvertError);
    EXPECT_EQ(AsDouble("1٫75", "٫"), 1.75); // a separator of two UTF-8 bytes
}

TEST(FormatCoordinate, DisplayTable)
{
    struct Case { double value; const char* text; };
    // Values are shown to one decimal, but from 100 on to three significant digits, and from 1000
    // on with an exponent. The choice follows the rounded value: 999.4 gives "999,0", while 999.5
    // becomes 1000 and so "1E3". Ties go away from zero (0.25 to "0,3"), and a negative value that
    // rounds to zero loses its sign.
    const Case cases[] = {
        {0.0, "0,0"}, {-0.0, "0,0"}, {-0.04, "0,0"}, {0.05, "0,1"}, {-0.05, "-0,1"},
        {0.25, "0,3"}, {0.15, "0,1"}, {1.75, "1,8"}, {-7, "-7,0"}, {12.25, "12,3"},
        {99.96, "100,0"}, {99.94, "99,9"}, {123.4, "123,0"}, {123.456, "123,0"},
        {999.4, "999,0"}, {999.5, "1E3"}, {1234.5, "1,23E3"}, {-1500, "-1,5E3"},
        {2e4, "2E4"}, {0.0049, "0,0"}, {9.96, "10,0"}, {-0.0000001, "0,0"},
        {1e300, "1E300"}, {DBL_MAX, "1,8E308"}, {4.9e-324, "0,0"}, {5, "5,0"},
        {0.9999999999999999, "1,0"}, {-4294967296.0, "-4,29E9"},
        // The double nearest 1.45 lies below it, that of 10.35 too: rounded
        // from 18 significant digits they stay below the tie.
        {1.45, "1,4"}, {10.35, "10,3"}, {-1.45, "-1,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatCoordinate(c.value, ","), c.text);
    }
    EXPECT_EQ(FormatCoordinate(-12.25, "."), "-12.3");
    EXPECT_EQ(FormatCoordinate(1234.5, "."), "1.23E3");
}

TEST(FormatCoordinate, ShownTextReadsBackNearTheValue)
{
    // What the lower grid shows is a decimal that the factor box accepts.
    for (const double v : {0.3, -2.75, 17.04, 456.7}) {
        SCOPED_TRACE(v);
        const double back = AsDouble(FormatCoordinate(v, ","));
        // The bound is set by the three-digit values, which are rounded to a whole number: 456.7
        // is shown as "457,0", which is 0.3 off. Below 100 the error stays near 0.05 at most.
        EXPECT_LE(std::fabs(back - v), 0.5);
    }
}

TEST(ConvertError, QuotesTextsWithNulCharactersWhole)
{
    // The literal is split because "\02" would be a single octal escape. The length 3 is needed
    // too: without it the string would end at the NUL and be "1", a valid integer.
    const std::string text("1\0" "2", 3);
    try {
        ReadInteger(text);
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        // Compares Message() and not what(), since a C string would end at the NUL. For the same
        // reason ConvertMessage is of no use here.
        EXPECT_EQ(error.Message(), "'" + text + "' ist kein gültiger Integerwert");
    }
}

TEST(ConversionHint, SaysWhatTheBoxWants)
{
    struct Case { const char* text; BoxKind kind; const char* separator; const char* hint; };
    // The decimal hint repeats the input without its outer blanks and with the separator
    // exchanged, and appears only if that result is a readable number. For an integer box either
    // separator marks a decimal, and "-2e3" gets the hint although its value is whole, because
    // ReadInteger takes no exponent.
    const Case cases[] = {
        {"1.5", BoxKind::Decimal, ",", "Dezimalzeichen ist das Komma: 1,5"},
        {"1,5", BoxKind::Decimal, ".", "Dezimalzeichen ist der Punkt: 1.5"},
        {" -0.3333 ", BoxKind::Decimal, ",", "Dezimalzeichen ist das Komma: -0,3333"},
        {".5e3", BoxKind::Decimal, ",", "Dezimalzeichen ist das Komma: ,5e3"},
        {"1.5", BoxKind::Decimal, "\u066B", "Dezimalzeichen ist „\u066B“: 1\u066B5"},
        // Not a number with either separator: no line would help.
        {"1.5.", BoxKind::Decimal, ",", ""},
        {"1,5.2", BoxKind::Decimal, ",", ""},
        {"abc", BoxKind::Decimal, ",", ""},
        {"", BoxKind::Decimal, ",", ""},
        {"1e5000", BoxKind::Decimal, ",", ""}, // beyond the range, not a separator's fault
        {"1,5", BoxKind::Integer, ",", "Nur ganze Zahlen."},
        {"1.5", BoxKind::Integer, ",", "Nur ganze Zahlen."},
        {"-2e3", BoxKind::Integer, ".", "Nur ganze Zahlen."},
        {"", BoxKind::Integer, ",", ""},
        {"7 ", BoxKind::Integer, ",", ""}, // whole, but with a blank after it
        {"zwei", BoxKind::Integer, ",", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionHint(c.text, c.kind, c.separator), c.hint) << c.text << " with " << c.separator;
}

namespace {

// The double nearest to the value MPFR computes from p, q and √n at 400
// bits: (p/q)·√n, n = 1 for a fraction.
double Nearest(long p, long q, unsigned long n = 1)
{
    // At 400 bits the errors of the root, product and quotient lie far below the last bit of a
    // double, so in effect only mpfr_get_d rounds. q must not be 0.
    mpfr_t x;
    mpfr_init2(x, 400);
    mpfr_set_ui(x, n, MPFR_RNDN);
    mpfr_sqrt(x, x, MPFR_RNDN);
    mpfr_mul_si(x, x, p, MPFR_RNDN);
    mpfr_div_si(x, x, q, MPFR_RNDN);
    const double d = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return d;
}

} // namespace

// The forms a textbook writes, each the double nearest to its value.
TEST(ReadMapEntry, FractionsAndRootsAsATextbookWritesThem)
{
    // A root after a fraction multiplies it: "1/2√3" is (1/2)·√3, not 1/(2√3). In "√2/2" the root
    // covers only the first 2. The comparison is exact, so a result one bit off fails.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2/3", Nearest(2, 3)},         {"-1/3", Nearest(-1, 3)},          {"\u22121/3", Nearest(-1, 3)},
        {"1,5/4", Nearest(3, 8)},       {" 2 / 3 ", Nearest(2, 3)},        {"√2", Nearest(1, 1, 2)},
        {"2√3", Nearest(2, 1, 3)},      {"√2/2", Nearest(1, 2, 2)},        {"1/2√3", Nearest(1, 2, 3)},
        {"-√3/2", Nearest(-1, 2, 3)},   {"sqrt(3)/2", Nearest(1, 2, 3)},   {"√(3)", Nearest(1, 1, 3)},
        {"3√2/4", Nearest(3, 4, 2)},    {"1/2·√3", Nearest(1, 2, 3)},      {"√12", Nearest(2, 1, 3)},
        {"0,1", 0.1},                   {"1,75", 1.75},                    {"-2,5E-7", -2.5e-7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMapEntry(c.text, ","), c.value) << c.text;
}

TEST(ReadMapEntry, AnyOtherTextIsRefusedWithItsText)
{
    // A root takes a whole number only, so "√2,5" is refused. An exponent is fine in a plain
    // decimal such as "-2,5E-7", but not within a fraction.
    for (const char* text : {"√2/", "1/2/3", "abc", "√x", "2//3", "/3", "√", "sqrt(2", "1,5.2/3", "√2,5", "1/3e2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertMessage([&] { ReadMapEntry(text, ","); }), "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(ReadMapEntry, ADivisionByZeroAndTheRootOfANegativeNumberAreNamed)
{
    // These texts are well formed but have no real value, so the usual message is followed by a
    // colon and the reason. A zero divisor is caught also when written "0,0" or followed by a
    // root, as in "1/0√2".
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"1/0", "durch 0 kann nicht geteilt werden"},
        {"2/0", "durch 0 kann nicht geteilt werden"},
        {"√3/0,0", "durch 0 kann nicht geteilt werden"},
        {"1/0√2", "durch 0 kann nicht geteilt werden"},
        {"sqrt(-2)", "die Wurzel aus einer negativen Zahl ist keine reelle Zahl"},
        {"√-2", "die Wurzel aus einer negativen Zahl ist keine reelle Zahl"},
        {"2√(−3)/4", "die Wurzel aus einer negativen Zahl ist keine reelle Zahl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConvertMessage([&] { ReadMapEntry(c.text, ","); }),
                  "'" + std::string(c.text) + "' ist kein gültiger Gleitkommawert: " + c.reason);
    }
}
