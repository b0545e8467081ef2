#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/backend/Database.h"

namespace services::backend {

// The "GC" coin balance. Every change is written to the ledger with its reason, so a balance can be audited.
class Wallet {
public:
    static constexpr const char* kCoins = "GC";

    static std::int64_t balance(Database& database, const std::string& playerId);
    // The new balance, or none (and nothing written) when it would fall below zero.
    static std::optional<std::int64_t> change(Database& database, const std::string& playerId, std::int64_t delta,
                                              const std::string& reason, std::int64_t now);
    // The ledger's sum for the player; equals balance() unless something wrote around the ledger.
    static std::int64_t ledgerSum(Database& database, const std::string& playerId);
};

}  // namespace services::backend
