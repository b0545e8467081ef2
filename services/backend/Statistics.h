#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Database.h"

namespace services::backend {

// Player statistics: every update adds to the value. "Weekly Wins" start again every Monday 00:00 UTC and
// "Monthly Wins" on the first of every month, by server time; the others never reset.
class Statistics {
public:
    struct Entry {
        std::string playerId;
        std::string displayName;
        std::string country;
        std::int64_t value = 0;
        int position = 0;  // 1 for the top
    };

    static constexpr const char* kBots = "bots";
    // Counted by the back end when it pays a win.
    static constexpr const char* kWinStatistics[2] = {"Monthly Wins", "Weekly Wins"};
    // The most one update may add to a statistic a client writes.
    static constexpr std::int64_t kMaxClientChange = 1000;

    // The period a value belongs to at server time now ("" for statistics that never reset).
    static std::string periodOf(const std::string& name, std::int64_t now);
    static bool clientMayWrite(const std::string& name);

    static std::int64_t add(Database& database, const std::string& playerId, const std::string& name, std::int64_t delta,
                            std::int64_t now);
    static std::optional<std::int64_t> value(Database& database, const std::string& playerId, const std::string& name,
                                             std::int64_t now);
    static std::vector<Entry> top(Database& database, const std::string& name, int offset, int count, std::int64_t now);
    // The player's own row; a player without a value this period ranks after everyone with 0.
    static Entry around(Database& database, const std::string& playerId, const std::string& name, std::int64_t now);
};

}  // namespace services::backend
