/*
 * Pins down the conversions between typed text and numbers: whole numbers, decimals with a given
 * separator, and the short text in which a coordinate is shown. The tests run over tables, with a
 * trace for each row so that a failure names its input. Rejected texts go through one helper that
 * turns the exception into its message, and the last test joins both directions by reading
 * formatted text back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "errors.h"
#include "number_text.h"

namespace {

// A fixed text for the case without an exception lets one comparison check both things: a wrongly
// accepted input shows up as "(accepted)" where the message was expected.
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
    // Hexadecimal digits fill the 32 bits as a pattern, so "$FFFFFFFF" is -1, while decimal text
    // must lie in the signed range. Leading zeros do not count towards overflow in either form.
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
    const char* texts[] = {"", "  ", "7 ", "1,5", "1.5", "-$10", "- 5", "+", "-",
                           "2147483648", "-2147483649", "$100000000", "$", "0x",
                           "x", "1e3", "12a", "\t7", "+0x10", "٣"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertMessage([&] { ReadInteger(text); }),
                  "'" + std::string(text) + "' ist kein gültiger Integerwert");
    }
}

TEST(ReadDecimal, AcceptedWithComma)
{
    struct Case { const char* text; long double value; };
    // An exponent without digits counts as zero, so "1e" is 1. The range applies to the whole
    // value: "0,1e4933" passes as 1e4932. EXPECT_EQ holds 0 and -0 equal, so the "-0" row does not
    // check the sign.
    const Case cases[] = {
        {"1,75", 1.75L}, {" -2,5 ", -2.5L}, {"3", 3.0L}, {",5", 0.5L}, {"5,", 5.0L},
        {",", 0.0L}, {"+,", 0.0L}, {"1e2", 100.0L}, {"1E+2", 100.0L}, {"2,5e-1", 0.25L},
        {"1e", 1.0L}, {"1e-", 1.0L}, {"-0", -0.0L}, {"1e0000000000005", 1e5L},
        {"0,1e4933", 1e4932L}, {"1e-4999", 0.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDecimal(c.text, ","), c.value);
    }
}

TEST(ReadDecimal, ValuesBeyondTheDoubleButWithinExtendedRange)
{
    // These checks need a long double with a wider range than double.
    EXPECT_GT(ReadDecimal("1e400", ","), static_cast<long double>(DBL_MAX));
    EXPECT_EQ(ReadDecimal("1e400", ","), 1e400L);
    EXPECT_EQ(ReadDecimal("1e4932", ","), 1e4932L);
    // 0,1 in extended is nearer to a tenth than any double.
    EXPECT_EQ(ReadDecimal("0,1", ","), 0.1L);
}

TEST(ReadDecimal, Rejected)
{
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
    EXPECT_EQ(ReadDecimal("1.75", "."), 1.75L);
    EXPECT_THROW(ReadDecimal("1,75", "."), EConvertError);
    EXPECT_EQ(ReadDecimal("1٫75", "٫"), 1.75L); // a separator of two UTF-8 bytes
}

TEST(FormatCoordinate, DisplayTable)
{
    struct Case { double value; const char* text; };
    // Below 1000 there is one decimal place but at most three significant digits, so 123.4 gives
    // "123,0". The exponent form starts where rounding reaches 1000: 999.5 becomes "1E3". The
    // exact tie 0.25 rounds away from zero to "0,3", but 0.15 gives "0,1" because its double lies
    // just below 0.15. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {0.0, "0,0"}, {-0.0, "0,0"}, {-0.04, "0,0"}, {0.05, "0,1"}, {-0.05, "-0,1"},
        {0.25, "0,3"}, {0.15, "0,1"}, {1.75, "1,8"}, {-7, "-7,0"}, {12.25, "12,3"},
        {99.96, "100,0"}, {99.94, "99,9"}, {123.4, "123,0"}, {123.456, "123,0"},
        {999.4, "999,0"}, {999.5, "1E3"}, {1234.5, "1,23E3"}, {-1500, "-1,5E3"},
        {2e4, "2E4"}, {0.0049, "0,0"}, {9.96, "10,0"}, {-0.0000001, "0,0"},
        {1e300, "1E300"}, {DBL_MAX, "1,8E308"}, {4.9e-324, "0,0"}, {5, "5,0"},
        {0.9999999999999999, "1,0"}, {-4294967296.0, "-4,29E9"},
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
        const long double back = ReadDecimal(FormatCoordinate(v, ","), ",");
        // Half a unit is the largest loss below 1000: 456.7 is shown as "457,0", which is 0.3 off.
        EXPECT_LE(std::fabs(static_cast<double>(back) - v), 0.5);
    }
}
