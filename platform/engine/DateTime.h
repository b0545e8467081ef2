#pragma once

#include <compare>
#include <cstdint>

namespace platform::engine {

// A calendar date and time of day, without a zone; whether it is UTC or local is the caller's to know.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;

    static bool isValid(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
    static int daysInMonth(int year, int month);

    // Milliseconds since 0001-01-01 00:00:00, for differences and arithmetic.
    int64_t totalMilliseconds() const;
    static DateTime fromTotalMilliseconds(int64_t milliseconds);

    DateTime addSeconds(double seconds) const;
    double secondsSince(const DateTime& earlier) const;
    double minutesSince(const DateTime& earlier) const { return secondsSince(earlier) / 60.0; }
};

}  // namespace platform::engine
