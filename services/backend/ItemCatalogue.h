#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/backend/Database.h"

namespace services::backend {

// The cosmetic items the back end sells, each with its price, and what each player owns. Item ids are
// "<list>/<name>": head, face, upper or bottom with the hero item's name, font, grid or table with the
// board item's name. The game's catalogue data lists the same items at the same prices.
class ItemCatalogue {
public:
    struct Item {
        const char* id;
        std::int64_t price;
    };

    static const std::vector<Item>& items();
    static std::optional<std::int64_t> priceOf(std::string_view itemId);

    static bool owns(Database& database, const std::string& playerId, const std::string& itemId);
    static void grant(Database& database, const std::string& playerId, const std::string& itemId, std::int64_t now);
    static std::vector<std::string> ownedBy(Database& database, const std::string& playerId);
    // The listing GetCatalogItems answers with.
    static nlohmann::json listing();
};

}  // namespace services::backend
