/*
 * Stores text values under a player and a key, one row per pair, each with a permission and the
 * time of its last write. Permission is applied only in read(), through its includePrivate flag;
 * the other methods act on whatever player id they are given, so the caller decides who may use
 * them.
 */
#include "services/backend/UserData.h"

namespace services::backend {

// The caller sets includePrivate from who is asking. Without it only rows marked exactly 'Public'
// come back, so a permission spelled otherwise stays hidden.
std::vector<UserData::Record> UserData::read(Database& database, const std::string& playerId, bool includePrivate) {
    auto query = database.prepare(includePrivate
                                      ? "SELECT key, value, permission, updated_at FROM user_data WHERE player_id = ? ORDER BY key"
                                      : "SELECT key, value, permission, updated_at FROM user_data WHERE player_id = ? "
                                        "AND permission = 'Public' ORDER BY key");
    query.bind(1, playerId);
    std::vector<Record> records;
    while (query.step()) records.push_back({query.text(0), query.text(1), query.text(2), query.integer(3)});
    return records;
}

// Writing an existing key replaces its value, permission and time together, so the permission must
// be passed again each time.
void UserData::write(Database& database, const std::string& playerId, const std::string& key, const std::string& value,
                     const std::string& permission, std::int64_t now) {
    database
        .prepare("INSERT INTO user_data (player_id, key, value, permission, updated_at) VALUES (?, ?, ?, ?, ?) "
                 "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, permission = excluded.permission, "
                 "updated_at = excluded.updated_at")
        .bind(1, playerId).bind(2, key).bind(3, value).bind(4, permission).bind(5, now)
        .run();
}

void UserData::remove(Database& database, const std::string& playerId, const std::string& key) {
    // Deleting a key that does not exist matches no rows and is no error.
    database.prepare("DELETE FROM user_data WHERE player_id = ? AND key = ?").bind(1, playerId).bind(2, key).run();
}

// A missing key and a stored empty value give the same result.
std::string UserData::valueOf(Database& database, const std::string& playerId, const std::string& key) {
    auto query = database.prepare("SELECT value FROM user_data WHERE player_id = ? AND key = ?");
    query.bind(1, playerId).bind(2, key);
    return query.step() ? query.text(0) : std::string();
}

UserData::Usage UserData::usage(Database& database, const std::string& playerId) {
    // LENGTH counts characters for text but bytes for a blob, hence the casts: "é" counts as 2 in
    // UTF-8. SUM over no rows is NULL, which COALESCE turns into 0.
    auto query = database.prepare(
        "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0) FROM user_data "
        "WHERE player_id = ?");
    query.bind(1, playerId);
    query.step();
    return {query.integer(0), query.integer(1)};
}

}  // namespace services::backend
