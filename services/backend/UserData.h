#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/backend/Database.h"

namespace services::backend {

// Text records per player and key, private (the owner only) or public (every signed-in player).
class UserData {
public:
    struct Record {
        std::string key;
        std::string value;
        std::string permission;  // "Private" or "Public"
        std::int64_t updatedAt = 0;
    };

    static std::vector<Record> read(Database& database, const std::string& playerId, bool includePrivate);
    static void write(Database& database, const std::string& playerId, const std::string& key, const std::string& value,
                      const std::string& permission, std::int64_t now);
    static void remove(Database& database, const std::string& playerId, const std::string& key);
    static std::string valueOf(Database& database, const std::string& playerId, const std::string& key);
    // What the player's records take: their number and the bytes of their keys and values.
    struct Usage {
        std::int64_t records = 0;
        std::int64_t bytes = 0;
    };
    static Usage usage(Database& database, const std::string& playerId);
};

}  // namespace services::backend
