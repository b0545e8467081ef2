/*
 * Pins how GlobalVars turns numbers and dates into text and back. Most tests walk a table of texts
 * and expected results through two kinds of reader: the parse form returns an optional, and the
 * try form returns a bool and writes through a reference. A failed try must leave the default
 * value behind, and a failed parse of a whole number or date must also log a warning. Floats and
 * dates are written and read back as well, to show that nothing is lost on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/support/LogCapture.h"

namespace tallowmir {
namespace {

using platform::engine::DateTime;
using platform::engine::LogLevel;
using platform::engine::toUtf8;

TEST(GlobalVarsText, WholeNumbersAcceptWhiteSpaceAndOneSign) {
    struct Case {
        std::u16string text;
        std::optional<int> value;
    };
    // White space may surround the number but not split it, and the limits are those of int:
    // -2147483648 is read, while 2147483648 is refused instead of wrapping round.
    const Case cases[] = {
        {u"42", 42},
        {u"  42 ", 42},
        {u"\t-15\r\n", -15},
        {u"+7", 7},
        {u"-0", 0},
        {u"007", 7},
        {u"2147483647", 2147483647},
        {u"-2147483648", std::numeric_limits<int>::min()},
        {u"2147483648", std::nullopt},  // one past the top
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+-1", std::nullopt},
        {u"- 5", std::nullopt},
        {u"4 2", std::nullopt},
        {u"1.0", std::nullopt},
        {u"1,000", std::nullopt},
        {u"0x10", std::nullopt},
        {u"12abc", std::nullopt},
        {u"\u0663", std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases) {
        // No case expects 99, so a 0 found after a failure must have been written by the call.
        int tried = 99;
        EXPECT_EQ(GlobalVars::tryParseToInt(c.text, tried), c.value.has_value()) << toUtf8(c.text);
        EXPECT_EQ(tried, c.value.value_or(0)) << toUtf8(c.text);
        // Opened after tryParseToInt has run, and anew for each case, so that a warning found here
        // belongs to parseToInt and to this text.
        tests::LogCapture log;
        EXPECT_EQ(GlobalVars::parseToInt(c.text), c.value) << toUtf8(c.text);
        EXPECT_EQ(log.contains(LogLevel::Warning, "could not read"), !c.value.has_value()) << toUtf8(c.text);
    }
}

TEST(GlobalVarsText, IntToStringIsPlainDecimal) {
    EXPECT_EQ(GlobalVars::intToString(0), u"0");
    EXPECT_EQ(GlobalVars::intToString(-1234567), u"-1234567");
    // The lowest int has no positive counterpart in int, so code that negates first and then
    // prints the digits would go wrong here.
    EXPECT_EQ(GlobalVars::intToString(std::numeric_limits<int>::min()), u"-2147483648");
}

TEST(GlobalVarsText, FloatsParseWithPointExponentAndThousandsOnlyWhereAllowed) {
    struct Case {
        std::u16string text;
        std::optional<float> parsed;  // parseToFloat, thousands separators allowed
        bool tryAccepts;              // tryParseToFloat, no thousands separators
    };
    // The two readers differ just in the rows with a comma between digits. A number too large for
    // a float is refused, not turned into infinity.
    const Case cases[] = {
        {u"1.5", 1.5f, true},
        {u"  -2.5e3 ", -2500.0f, true},
        {u"+1E-2", 0.01f, true},
        {u".5", 0.5f, true},
        {u"5.", 5.0f, true},
        {u"-0.0", -0.0f, true},
        {u"1,234.5", 1234.5f, false},
        {u"1,5", 15.0f, false},  // a comma groups thousands, it is no decimal point
        {u",5", std::nullopt, false},
        {u".", std::nullopt, false},
        {u"1e", std::nullopt, false},
        {u"1e+", std::nullopt, false},
        {u"1.2.3", std::nullopt, false},
        {u"abc", std::nullopt, false},
        {u"", std::nullopt, false},
        {u"1.5f", std::nullopt, false},
        {u"1e99", std::nullopt, false},  // beyond a float
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalVars::parseToFloat(c.text), c.parsed) << toUtf8(c.text);
        // Starts at neither 0 nor an expected value, so the checks below show that the call wrote
        // the result in both outcomes.
        float tried = 9;
        EXPECT_EQ(GlobalVars::tryParseToFloat(c.text, tried), c.tryAccepts) << toUtf8(c.text);
        if (c.tryAccepts) {
            // Reading the optional is sound because each row that tryParseToFloat accepts also has
            // a parsed value. The match must be exact, so both readers give the same float.
            EXPECT_EQ(tried, *c.parsed) << toUtf8(c.text);
        }
        else EXPECT_EQ(tried, 0.0f) << toUtf8(c.text);
    }
}

TEST(GlobalVarsText, FloatTextIsShortestAndReadsBack) {
    struct Case {
        float value;
        std::u16string format;
        std::u16string text;
    };
    // An empty format gives the shortest text. 0.0001 and 100000 stay plain, while 1e-6 and 1.5e20
    // switch to an exponent with a sign and at least two digits. F without a count means two
    // decimals.
    const Case cases[] = {
        {0.1f, u"", u"0.1"},
        {-2.25f, u"", u"-2.25"},
        {100000.0f, u"", u"100000"},
        {0.0001f, u"", u"0.0001"},
        {1e-6f, u"", u"1E-06"},
        {1.5e20f, u"", u"1.5E+20"},
        {0.0f, u"", u"0"},
        {3.14159f, u"F2", u"3.14"},
        {2.0f, u"F", u"2.00"},
        {std::numeric_limits<float>::infinity(), u"", u"Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalVars::floatToString(c.value, c.format), c.text) << c.value << " " << toUtf8(c.format);

    // Values that lose digits easily, from the smallest normal float to nearly the largest.
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 and that
    // is what must come back.
    for (const float value : {1.0f / 3.0f, 123456.789f, -7.000001f, 3.4e38f, 1.17549435e-38f, 16777217.0f}) {
        float back = 0;
        ASSERT_TRUE(GlobalVars::tryParseToFloat(GlobalVars::floatToString(value), back)) << value;
        EXPECT_EQ(back, value);
    }
}

TEST(GlobalVarsText, DateTextUsesTheTwelveHourClock) {
    struct Case {
        DateTime time;
        std::u16string text;
    };
    // The day comes before the month. Hour 14 is written as 02 PM, and the hours 0 and 12 are both
    // written as 12, told apart by AM and PM alone.
    const Case cases[] = {
        {{2024, 3, 5, 14, 7, 9}, u"05/03/2024 02:07:09 PM"},
        {{2024, 3, 5, 0, 0, 0}, u"05/03/2024 12:00:00 AM"},  // midnight
        {{2024, 3, 5, 12, 0, 0}, u"05/03/2024 12:00:00 PM"},  // noon
        {{2024, 3, 5, 0, 59, 59}, u"05/03/2024 12:59:59 AM"},
        {{2024, 12, 31, 23, 59, 59}, u"31/12/2024 11:59:59 PM"},
        {{2024, 2, 29, 1, 2, 3}, u"29/02/2024 01:02:03 AM"},
        {{1, 1, 1, 11, 0, 0}, u"01/01/0001 11:00:00 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalVars::DateTimeParseToString(c.time), c.text);
        DateTime back;
        ASSERT_TRUE(GlobalVars::tryStringToDateTimeParse(c.text, back)) << toUtf8(c.text);
        EXPECT_EQ(back, c.time) << toUtf8(c.text);
        EXPECT_EQ(GlobalVars::stringToDateTimeParse(c.text), c.time);
    }
}

TEST(GlobalVarsText, DateTextMustMatchTheFormatExactly) {
    // Fields have a fixed width and AM or PM is in capitals. A text of the right shape still fails
    // when its date does not exist or its hour is above 12.
    const std::u16string bad[] = {
        u"5/3/2024 14:07",
        u"05/03/2024 02:07:09",      // no AM/PM
        u"05/03/2024 02:07:09 ",     // AM/PM missing after the space
        u"05/03/2024 02:07:09 XM",
        u"05/03/2024 02:07:09 pm",
        u"31/02/2024 10:00:00 AM",   // no 31 February
        u"29/02/2023 10:00:00 AM",   // not a leap year
        u"00/03/2024 10:00:00 AM",
        u"05/13/2024 10:00:00 AM",
        u"05/03/2024 13:07:09 PM",   // past the 12-hour clock
        u"05/03/2024 02:60:09 PM",
        u" 05/03/2024 02:07:09 PM",  // no white space allowed
        u"05/03/2024 02:07:09 PM ",
        u"05-03-2024 02:07:09 PM",
        u"05/03/24 02:07:09 PM",
        u"05/03/2024 2:07:09 PM",
        u"",
    };
    for (const std::u16string& text : bad) {
        // Starts at a date other than the default, so the comparison with DateTime{} shows that a
        // failed call resets it.
        DateTime time{2000, 1, 1};
        EXPECT_FALSE(GlobalVars::tryStringToDateTimeParse(text, time)) << toUtf8(text);
        EXPECT_EQ(time, DateTime{}) << toUtf8(text);
        tests::LogCapture log;
        EXPECT_FALSE(GlobalVars::stringToDateTimeParse(text).has_value()) << toUtf8(text);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "could not read")) << toUtf8(text);
    }
}

}  // namespace
}  // namespace tallowmir
