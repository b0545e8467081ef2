/*
 * Keeps one row per player and statistic, stamped with the period in which it was last written.
 * Resets need no scheduled job: periodOf() turns the caller's time into a period, reads match only
 * rows with that stamp, and a row from an earlier week or month simply stops counting until add()
 * overwrites it. Leaderboard reads in top() and around() rank by value, then by earlier update,
 * then by player id, so a player's position agrees between them only while both keep that order.
 */
#include "services/backend/Statistics.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace services::backend {

namespace {

// Rounds towards minus infinity, whereas C++ division truncates towards zero, so times before 1970
// still fall in the right day: floorDiv(-1, 86400) is 0 - 1 = -1. The divisor must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil year and month (Howard Hinnant's algorithm).
void yearMonthOf(std::int64_t days, std::int64_t& year, unsigned& month) {
    // The shift makes years start on 1 March, which puts the leap day at the end of a year. Day 0
    // becomes 719468: era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, shifted 10, hence
    // month 1 and year 369 + 1600 + 1 = 1970. The final + 1 applies to January and February, which
    // belong to the previous March-based year.
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

}  // namespace

std::string Statistics::periodOf(const std::string& name, std::int64_t now) {
    const std::int64_t days = floorDiv(now, 86400);
    char text[32];
    // The number counts weeks since 1970 rather than within a year, so no week is split at New
    // Year. Day 3, a Sunday, gives 6 / 7 = 0 and day 4, a Monday, gives 7 / 7 = 1.
    if (name == "Weekly Wins") {
        // 1970-01-01 was a Thursday; weeks start on Monday.
        std::snprintf(text, sizeof text, "week-%lld", static_cast<long long>(floorDiv(days + 3, 7)));
        return text;
    }
    if (name == "Monthly Wins") {
        std::int64_t year = 0;
        unsigned month = 0;
        yearMonthOf(days, year, month);
        std::snprintf(text, sizeof text, "month-%04lld-%02u", static_cast<long long>(year), month);
        return text;
    }
    // Other names get the same period at every time, so their rows keep matching and their values
    // carry on.
    return "";
}

// Names are compared exactly and whatever is not listed is allowed, so a new statistic that only
// the server may write has to be added here.
bool Statistics::clientMayWrite(const std::string& name) {
    return name != kBots && name != kWinStatistics[0] && name != kWinStatistics[1];
}

// The value is read and then written back by a second statement, so both belong in one transaction
// if other connections can update the same row.
std::int64_t Statistics::add(Database& database, const std::string& playerId, const std::string& name, std::int64_t delta,
                             std::int64_t now) {
    // A row left from an earlier period yields no value, so counting restarts from 0 here.
    const std::int64_t current = value(database, playerId, name, now).value_or(0);
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // The inner clamp keeps the 64-bit sum from overflowing, and the outer one keeps the result in
    // the 32-bit range. With 2147483000 stored, adding 1000 gives 2147483647.
    const std::int64_t next = std::clamp(current + std::clamp(delta, kMin, kMax), kMin, kMax);
    // The conflict key leaves out the period, so a new week's value replaces the old one and no
    // history remains. updated_at moves even when the value does not change, which can cost a
    // player a tie.
    database
        .prepare("INSERT INTO statistics (player_id, name, value, period, updated_at) VALUES (?, ?, ?, ?, ?) "
                 "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, period = excluded.period, "
                 "updated_at = excluded.updated_at")
        .bind(1, playerId).bind(2, name).bind(3, next).bind(4, periodOf(name, now)).bind(5, now)
        .run();
    return next;
}

// No value means no row for the current period, which is different from a stored 0.
std::optional<std::int64_t> Statistics::value(Database& database, const std::string& playerId, const std::string& name,
                                              std::int64_t now) {
    auto query = database.prepare("SELECT value FROM statistics WHERE player_id = ? AND name = ? AND period = ?");
    query.bind(1, playerId).bind(2, name).bind(3, periodOf(name, now));
    if (!query.step()) return std::nullopt;
    return query.integer(0);
}

std::vector<Statistics::Entry> Statistics::top(Database& database, const std::string& name, int offset, int count,
                                               std::int64_t now) {
    // Merged players are left out. The player id as last sort key makes the order total, so pages
    // fetched with different offsets do not shuffle tied rows.
    auto query = database.prepare(
        "SELECT s.player_id, p.display_name, p.country, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
        "WHERE s.name = ? AND s.period = ? AND p.merged_into IS NULL "
        "ORDER BY s.value DESC, s.updated_at ASC, s.player_id ASC LIMIT ? OFFSET ?");
    query.bind(1, name).bind(2, periodOf(name, now)).bind(3, count).bind(4, offset);
    std::vector<Entry> entries;
    // The size is taken before the row is added, so with offset 20 the first entry gets position
    // 21.
    while (query.step())
        entries.push_back({query.text(0), query.text(1), query.text(2), query.integer(3),
                           offset + static_cast<int>(entries.size()) + 1});
    return entries;
}

Statistics::Entry Statistics::around(Database& database, const std::string& playerId, const std::string& name,
                                     std::int64_t now) {
    Entry entry;
    entry.playerId = playerId;
    auto player = database.prepare("SELECT display_name, country FROM players WHERE id = ?");
    player.bind(1, playerId);
    // An unknown player id is no error: the names stay empty and the ranking below still runs.
    if (player.step()) {
        entry.displayName = player.text(0);
        entry.country = player.text(1);
    }
    const std::string period = periodOf(name, now);
    auto own = database.prepare("SELECT value, updated_at FROM statistics WHERE player_id = ? AND name = ? AND period = ?");
    own.bind(1, playerId).bind(2, name).bind(3, period);
    if (own.step()) {
        entry.value = own.integer(0);
        // Counts the rows that top() would list before this one. For a value of 40 set at time
        // 200, rivals with 50, with 40 at time 100 and with 40 at time 300 put two ahead, so the
        // position is 3.
        auto ahead = database.prepare(
            "SELECT COUNT(*) FROM statistics s JOIN players p ON p.id = s.player_id WHERE s.name = ? AND s.period = ? "
            "AND p.merged_into IS NULL AND (s.value > ? OR (s.value = ? AND (s.updated_at < ? OR "
            "(s.updated_at = ? AND s.player_id < ?))))");
        ahead.bind(1, name).bind(2, period).bind(3, entry.value).bind(4, entry.value).bind(5, own.integer(1))
            .bind(6, own.integer(1)).bind(7, playerId);
        ahead.step();
        entry.position = static_cast<int>(ahead.integer(0)) + 1;
    } else {
        // COUNT yields a row even when nothing matches, so the result of step() needs no check. An
        // empty period gives position 1.
        auto ranked = database.prepare("SELECT COUNT(*) FROM statistics WHERE name = ? AND period = ?");
        ranked.bind(1, name).bind(2, period);
        ranked.step();
        entry.position = static_cast<int>(ranked.integer(0)) + 1;
    }
    return entry;
}

}  // namespace services::backend
