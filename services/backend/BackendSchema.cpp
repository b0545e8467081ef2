/*
 * Sets up the SQLite tables that the rest of the back end reads and writes, in a single batch
 * inside one transaction. Most tables hang off players by its text id, and the keys carry rules
 * the code relies on, such as one row per player and currency. Every statement is conditional on
 * the object being absent, so the batch can run at each start. The tables must exist before bots
 * are seeded or a route touches the database.
 */
#include "services/backend/BackendSchema.h"

namespace services::backend {

// IF NOT EXISTS looks only at the name: a column added to a statement here reaches new databases,
// while an existing backend.sqlite keeps its old table and needs its own ALTER TABLE.
bool BackendSchema::create(Database& database) {
    return database.transaction([&] {
        // SQLite lets many rows hold NULL in a UNIQUE column, so players without a username, email
        // or facebook_id coexist. The statistics key leaves out the period, so a player has one
        // row per statistic. The rising id of open_stakes is what "newest stake" means when stakes
        // are refunded or settled.
        database.execute(R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    created_at INTEGER NOT NULL,
    display_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '',
    username TEXT UNIQUE,
    email TEXT UNIQUE,
    password_hash TEXT,
    facebook_id TEXT UNIQUE,
    facebook_name TEXT NOT NULL DEFAULT '',
    merged_into TEXT
);
CREATE TABLE IF NOT EXISTS logins (
    kind TEXT NOT NULL, key TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),
    PRIMARY KEY (kind, key)
);
CREATE INDEX IF NOT EXISTS logins_by_player ON logins(player_id);
CREATE TABLE IF NOT EXISTS user_data (
    player_id TEXT NOT NULL REFERENCES players(id), key TEXT NOT NULL, value TEXT NOT NULL,
    permission TEXT NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (player_id, key)
);
CREATE TABLE IF NOT EXISTS statistics (
    player_id TEXT NOT NULL REFERENCES players(id), name TEXT NOT NULL, value INTEGER NOT NULL,
    period TEXT NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (player_id, name)
);
CREATE INDEX IF NOT EXISTS statistics_ranking ON statistics(name, period, value DESC, updated_at, player_id);
CREATE TABLE IF NOT EXISTS balances (
    player_id TEXT NOT NULL REFERENCES players(id), currency TEXT NOT NULL, amount INTEGER NOT NULL,
    PRIMARY KEY (player_id, currency)
);
CREATE TABLE IF NOT EXISTS coin_ledger (
    id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, currency TEXT NOT NULL,
    delta INTEGER NOT NULL, balance_after INTEGER NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS coin_ledger_by_player ON coin_ledger(player_id);
CREATE TABLE IF NOT EXISTS open_stakes (
    id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, tier INTEGER NOT NULL, opened_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS open_stakes_by_player ON open_stakes(player_id, tier);
CREATE TABLE IF NOT EXISTS owned_items (
    player_id TEXT NOT NULL REFERENCES players(id), item_id TEXT NOT NULL, bought_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, item_id)
);
CREATE TABLE IF NOT EXISTS reward_claims (
    player_id TEXT NOT NULL, kind TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (player_id, kind)
);
CREATE TABLE IF NOT EXISTS matches (id TEXT PRIMARY KEY, started_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS match_players (
    match_id TEXT NOT NULL REFERENCES matches(id), player_id TEXT NOT NULL, board TEXT, score INTEGER,
    forfeited INTEGER NOT NULL DEFAULT 0, away_since INTEGER, claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (match_id, player_id)
);
CREATE INDEX IF NOT EXISTS match_players_by_player ON match_players(player_id, claimed);
CREATE TABLE IF NOT EXISTS daily_rewards (
    player_id TEXT PRIMARY KEY, claimed INTEGER NOT NULL, last_at INTEGER NOT NULL
);
)sql");
        return true;
    });
}

}  // namespace services::backend
