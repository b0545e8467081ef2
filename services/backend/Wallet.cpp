/*
 * Holds a player's coins twice: as a current amount in balances and as a list of changes in
 * coin_ledger. change() checks the new amount and then writes both, so the caller's transaction
 * must cover the whole call, or a failure between the writes leaves the two apart.
 */
#include "services/backend/Wallet.h"

#include <limits>

namespace services::backend {

// A player without a row has 0 coins; the row appears with the first change.
std::int64_t Wallet::balance(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT amount FROM balances WHERE player_id = ? AND currency = ?");
    query.bind(1, playerId).bind(2, kCoins);
    return query.step() ? query.integer(0) : 0;
}

std::optional<std::int64_t> Wallet::change(Database& database, const std::string& playerId, std::int64_t delta,
                                           const std::string& reason, std::int64_t now) {
    const std::int64_t current = balance(database, playerId);
    // A balance of 50 refuses -60 but accepts -50, which leaves 0.
    if (delta < 0 && current + delta < 0) return std::nullopt;
    // Also refuses a credit that would pass 2147483647. The limit is compared by subtraction
    // because adding a huge delta first could overflow.
    if (delta > 0 && current > std::numeric_limits<std::int32_t>::max() - delta) return std::nullopt;
    const std::int64_t next = current + delta;
    database
        .prepare("INSERT INTO balances (player_id, currency, amount) VALUES (?, ?, ?) "
                 "ON CONFLICT (player_id, currency) DO UPDATE SET amount = excluded.amount")
        .bind(1, playerId).bind(2, kCoins).bind(3, next)
        .run();
    // Reached only after both checks pass, so refused changes leave no ledger entry, while a delta
    // of 0 does leave one.
    database
        .prepare("INSERT INTO coin_ledger (player_id, currency, delta, balance_after, reason, at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, playerId).bind(2, kCoins).bind(3, delta).bind(4, next).bind(5, reason).bind(6, now)
        .run();
    return next;
}

std::int64_t Wallet::ledgerSum(Database& database, const std::string& playerId) {
    // SUM is NULL for a player without entries; COALESCE makes it 0, in line with balance().
    auto query = database.prepare("SELECT COALESCE(SUM(delta), 0) FROM coin_ledger WHERE player_id = ? AND currency = ?");
    query.bind(1, playerId).bind(2, kCoins);
    query.step();
    return query.integer(0);
}

}  // namespace services::backend
