/*
 * Pins calendar arithmetic both ways, adding seconds to a date and measuring the seconds between
 * two dates, and the check that refuses impossible dates and times.
 */
#include <gtest/gtest.h>

#include "platform/engine/DateTime.h"

using platform::engine::DateTime;

TEST(DateTime, ArithmeticCrossesDaysMonthsAndLeapYears) {
    struct Case { DateTime from; double seconds; DateTime to; };
    // 86400 seconds is one day: from 28 February it lands on the 29th in 2024 but on 1 March in
    // 2023, which is no leap year.
    const Case cases[] = {
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
        {{2026, 3, 1, 0, 0, 0}, -0.5, {2026, 2, 28, 23, 59, 59, 500}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.addSeconds(c.seconds), c.to);
        EXPECT_DOUBLE_EQ(c.to.secondsSince(c.from), c.seconds);
    }
}

TEST(DateTime, ValidityChecksEveryField) {
    EXPECT_TRUE(DateTime::isValid(2024, 2, 29, 23, 59, 59));
    EXPECT_FALSE(DateTime::isValid(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::isValid(2023, 13, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::isValid(2023, 1, 1, 24, 0, 0));
    EXPECT_FALSE(DateTime::isValid(0, 1, 1, 0, 0, 0));
}
