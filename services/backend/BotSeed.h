#pragma once

#include <cstdint>

#include "services/backend/Database.h"

namespace services::backend {

// The bot accounts of fake matches, written once into a new database: names, countries, a "bots" value each
// and a public statistics record that looks played.
class BotSeed {
public:
    static constexpr int kBotCount = 20;
    static bool seedIfNew(Database& database, std::int64_t now);
};

}  // namespace services::backend
