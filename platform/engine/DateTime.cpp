/*
 * Converts between calendar fields and a count of milliseconds from the start of year 1, and does
 * date arithmetic on that count. The two day helpers are inverses; totalMilliseconds and
 * fromTotalMilliseconds add the time of day around them. Conversion does not check its fields, so
 * values from outside should pass isValid first.
 */
#include "platform/engine/DateTime.h"

#include <cmath>

namespace platform::engine {

namespace {
constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Days from 0001-01-01 (proleptic Gregorian), after Howard Hinnant's civil-date algorithms.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // last. For 1 January of year 1, y becomes 0, doy and doe become 306, and 306 - 719468 +
    // 719162 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // shift 1970 epoch to year 1
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 719468 - 719162;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}
}  // namespace

int DateTime::daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // A century is a leap year only when divisible by 400: February 1900 has 28 days, February
    // 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool DateTime::isValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

int64_t DateTime::totalMilliseconds() const {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kMillisecondsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

DateTime DateTime::fromTotalMilliseconds(int64_t milliseconds) {
    int64_t days = milliseconds / kMillisecondsPerDay;
    int64_t rest = milliseconds % kMillisecondsPerDay;
    // Division truncates toward zero, so a negative count is moved to the previous day: -1 gives
    // day -1 and rest 86,399,999, which is 23:59:59.999.
    if (rest < 0) {
        rest += kMillisecondsPerDay;
        --days;
    }
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

DateTime DateTime::addSeconds(double seconds) const {
    // Rounds to the nearest millisecond, so 1.2346 seconds adds 1235; negative values go back in
    // time.
    return fromTotalMilliseconds(totalMilliseconds() + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    return static_cast<double>(totalMilliseconds() - earlier.totalMilliseconds()) / 1000.0;
}

}  // namespace platform::engine
