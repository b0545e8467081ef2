/*
 * Reads two separate clocks: a steady one for elapsed seconds, and the system clock, split into
 * calendar fields, for dates. Both date methods share now(), which differs only in the zone
 * conversion.
 */
#include "platform/engine/SystemTimeSource.h"

#include <chrono>
#include <ctime>

namespace platform::engine {

namespace {
DateTime fromTm(const std::tm& tm, int millisecond) {
    DateTime d;
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second is folded into the minute
    d.millisecond = millisecond;
    return d;
}

DateTime now(bool local) {
    // One reading supplies both the seconds and the milliseconds, so they belong to the same
    // instant.
    const auto t = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000);
    std::tm tm{};
    if (local)
        localtime_r(&seconds, &tm);
    else
        gmtime_r(&seconds, &tm);
    // The remainder is negative for times before the epoch, and is then stored as 0.
    return fromTm(tm, ms < 0 ? 0 : ms);
}
}  // namespace

double SystemTimeSource::realSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DateTime SystemTimeSource::utcNow() const { return now(false); }
DateTime SystemTimeSource::localNow() const { return now(true); }

}  // namespace platform::engine
