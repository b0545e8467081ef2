/*
 * Fills a new database with the bot accounts, each with a country, a display name, its statistic
 * and a public record computed from its index, so each database gets the same figures. A marker
 * row in meta, written in the same transaction as the accounts, makes later calls do nothing.
 */
#include "services/backend/BotSeed.h"

#include <nlohmann/json.hpp>

#include "services/backend/Accounts.h"
#include "services/backend/Statistics.h"
#include "services/backend/UserData.h"

namespace services::backend {

namespace {

struct Bot {
    const char* name;
    const char* country;
};

const Bot kBots[BotSeed::kBotCount] = {
    {"WordSmith", "GB"}, {"Иван", "BG"},     {"LexiQueen", "US"}, {"Мария", "BG"},   {"Scrabbler", "CA"},
    {"Георги", "BG"},    {"Vowelina", "IE"}, {"Петя", "BG"},      {"GridMaster", "AU"}, {"Стефан", "BG"},
    {"Anagrammer", "NZ"}, {"Елена", "BG"},   {"TileTamer", "US"}, {"Николай", "BG"}, {"Quillon", "GB"},
    {"Десислава", "BG"}, {"Spellbound", "US"}, {"Калоян", "BG"},  {"Letterly", "ZA"}, {"Виктория", "BG"},
};

}  // namespace

bool BotSeed::seedIfNew(Database& database, std::int64_t now) {
    return database.transaction([&] {
        auto seeded = database.prepare("SELECT 1 FROM meta WHERE key = 'botsSeeded'");
        if (seeded.step()) return true;
        for (int i = 0; i < kBotCount; ++i) {
            const std::string id = Accounts::create(database, now, kBots[i].country);
            Accounts::setDisplayName(database, id, kBots[i].name);
            // Besides its value of 1 to 20, the presence of this statistic is what marks an
            // account as a bot: giveBotStats accepts only players that have it.
            Statistics::add(database, id, Statistics::kBots, i + 1, now);
            // The formulas keep the record consistent. For i = 3: 41 played, 20 + 3 = 23 won, 3
            // drawn, so 15 lost; 41 - 3 = 38 full games and 38 * 31 = 1178 points, which average
            // exactly 31, below the highest score of 48. The longest streak is at least 3 and the
            // current one at most 2.
            const int played = 20 + 7 * i;
            const int won = played / 2 + (i % 5);
            const int drawn = i % 4;
            const int full = played - i % 6;
            const int all = full * (28 + i);
            const nlohmann::json stats = {
                {"gamesPlayed", played}, {"gamesWon", won},           {"gamesLost", played - won - drawn},
                {"gamesDrawn", drawn},   {"currentStreak", i % 3},    {"highestScore", 45 + i},
                {"averageScore", all / full}, {"longestStreak", 3 + i % 5}, {"rankIndex", i % 6},
                {"rankStars", i % 3},    {"allScore", all},           {"fullGamesPlayed", full}};
            UserData::write(database, id, "publicStats", stats.dump(), "Public", now);
        }
        // Shares the transaction with the accounts, so the marker is not stored without them and a
        // failed seeding can run again from the start.
        database.prepare("INSERT INTO meta (key, value) VALUES ('botsSeeded', '1')").run();
        return true;
    });
}

}  // namespace services::backend
