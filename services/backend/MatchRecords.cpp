/*
 * Stores what happened in a match and works out from it how the match ended for a player. started
 * creates the match row and one row per player; boards, forfeits and absences only update those
 * rows, so an event without a row changes nothing. forStake picks a match and weighs its two rows
 * without changing them, and claim then marks the player's row so that it is not picked again.
 * Look-up and claim belong in one transaction, or two requests could both find the match
 * unclaimed.
 */
#include "services/backend/MatchRecords.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/TextEncoding.h"

namespace services::backend {

namespace {

// Parses without exceptions: malformed text gives a discarded value, which is no array, and so no
// rows. Entries that are not strings are skipped.
std::vector<std::u16string> rowsOf(const std::string& json) {
    std::vector<std::u16string> rows;
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_array()) return rows;
    for (const auto& row : parsed)
        if (row.is_string()) rows.push_back(platform::engine::fromUtf8(row.get<std::string>()));
    return rows;
}

}  // namespace

void MatchRecords::started(Database& database, const std::string& matchId, const std::string& first,
                           const std::string& second, std::int64_t now) {
    // A row that clashes with a unique key is skipped, so a repeated start keeps the first
    // started_at.
    database.prepare("INSERT OR IGNORE INTO matches (id, started_at) VALUES (?, ?)").bind(1, matchId).bind(2, now).run();
    for (const std::string& player : {first, second})
        database.prepare("INSERT OR IGNORE INTO match_players (match_id, player_id) VALUES (?, ?)")
            .bind(1, matchId).bind(2, player).run();
}

void MatchRecords::boardSent(Database& database, const std::string& matchId, const std::string& player,
                             const std::string& rowsJson, int score) {
    // The board IS NULL condition is what makes the first board final; a later one matches no row.
    database
        .prepare("UPDATE match_players SET board = ?, score = ? WHERE match_id = ? AND player_id = ? AND board IS NULL")
        .bind(1, rowsJson).bind(2, score).bind(3, matchId).bind(4, player).run();
}

void MatchRecords::forfeited(Database& database, const std::string& matchId, const std::string& player) {
    database.prepare("UPDATE match_players SET forfeited = 1 WHERE match_id = ? AND player_id = ?")
        .bind(1, matchId).bind(2, player).run();
}

void MatchRecords::away(Database& database, const std::string& matchId, const std::string& player, bool isAway,
                        std::int64_t now) {
    if (isAway) {
        // Keeps the first moment of an absence: reported away at 100 and again at 120, the player
        // still counts as away since 100. Coming back clears it, and the next absence starts
        // afresh.
        database.prepare("UPDATE match_players SET away_since = ? WHERE match_id = ? AND player_id = ? AND away_since IS NULL")
            .bind(1, now).bind(2, matchId).bind(3, player).run();
    } else {
        database.prepare("UPDATE match_players SET away_since = NULL WHERE match_id = ? AND player_id = ?")
            .bind(1, matchId).bind(2, player).run();
    }
}

std::optional<MatchRecords::Claimable> MatchRecords::forStake(Database& database, const std::string& player,
                                                              std::int64_t stakeOpenedAt, std::int64_t now) {
    auto match = database.prepare(
        "SELECT m.id, m.started_at FROM match_players mp JOIN matches m ON m.id = mp.match_id WHERE mp.player_id = ? AND mp.claimed = 0 "
        "AND m.started_at BETWEEN ? AND ? ORDER BY m.started_at DESC LIMIT 1");
    // The window is inclusive on both sides: a stake opened at 1000 matches starts from 880 to
    // 1120. When several fit, the latest start is taken.
    match.bind(1, player).bind(2, stakeOpenedAt - kStakeWindowSeconds).bind(3, stakeOpenedAt + kStakeWindowSeconds);
    if (!match.step()) return std::nullopt;
    Claimable claimable{match.text(0), Outcome::Pending, {}, match.integer(1)};

    struct Side {
        bool present = false;
        bool hasBoard = false;
        std::string board;
        std::int64_t score = -1;
        bool forfeited = false;
        std::optional<std::int64_t> awaySince;
    };
    Side own;
    Side other;
    auto sides = database.prepare(
        "SELECT player_id, board, score, forfeited, away_since FROM match_players WHERE match_id = ?");
    sides.bind(1, claimable.matchId);
    while (sides.step()) {
        const bool mine = sides.text(0) == player;
        if (!mine) claimable.opponent = sides.text(0);
        Side& side = mine ? own : other;
        side.present = true;
        side.hasBoard = !sides.isNull(1);
        side.board = side.hasBoard ? sides.text(1) : "";
        side.score = sides.isNull(2) ? -1 : sides.integer(2);
        side.forfeited = sides.integer(3) != 0;
        if (!sides.isNull(4)) side.awaySince = sides.integer(4);
    }
    // Forfeits come before boards, and the player's own before the opponent's, so when both
    // forfeited each side sees a loss.
    if (own.forfeited) {
        claimable.outcome = Outcome::Lost;
    } else if (other.forfeited) {
        claimable.outcome = Outcome::Won;
    } else if (own.hasBoard && other.hasBoard) {
        // A negative score or boards with different letters settle nothing by points, so the
        // comparison is reached only with two scored boards that agree.
        if (own.score < 0 || other.score < 0 || !lettersAgree(rowsOf(own.board), rowsOf(other.board)))
            claimable.outcome = Outcome::Disputed;
        else
            claimable.outcome = own.score > other.score ? Outcome::Won : own.score == other.score ? Outcome::Drawn : Outcome::Lost;
    } else if (own.hasBoard || !other.hasBoard) {
        // The opponent's board never came: a win once the opponent has stayed away long enough.
        if (other.present && !other.hasBoard && other.awaySince && now - *other.awaySince >= kAbandonSeconds)
            claimable.outcome = Outcome::Won;
    }
    // The outcome is still Pending when only the opponent has sent a board, or when the opponent
    // without one is not away or not for long enough: away since 100 becomes a win at 130.
    return claimable;
}

// Marks this player's row alone, so the opponent can still claim the same match.
void MatchRecords::claim(Database& database, const std::string& matchId, const std::string& player) {
    database.prepare("UPDATE match_players SET claimed = 1 WHERE match_id = ? AND player_id = ?")
        .bind(1, matchId).bind(2, player).run();
}

// Searches the ledger for the reason text built from the tier, such as pay50 for 50, within 120
// seconds either side of the start.
bool MatchRecords::staked(Database& database, const std::string& player, std::int64_t tier, std::int64_t startedAt) {
    auto charge = database.prepare(
        "SELECT 1 FROM coin_ledger WHERE player_id = ? AND reason = ? AND at BETWEEN ? AND ? LIMIT 1");
    charge.bind(1, player).bind(2, "pay" + std::to_string(tier)).bind(3, startedAt - kStakeWindowSeconds)
        .bind(4, startedAt + kStakeWindowSeconds);
    return charge.step();
}

// Counts each letter up for the first board and down for the second, ignoring case, position and
// empty cells (0). CAT against CAB leaves one T and one B over, which agrees; CATS against CAB
// leaves two letters only the first has, which does not.
bool MatchRecords::lettersAgree(const std::vector<std::u16string>& first, const std::vector<std::u16string>& second) {
    std::map<char16_t, int> balance;
    for (const auto& row : first)
        for (const char16_t c : row)
            if (c != 0) ++balance[platform::engine::toLowerChar(c)];
    for (const auto& row : second)
        for (const char16_t c : row)
            if (c != 0) --balance[platform::engine::toLowerChar(c)];
    int onlyFirst = 0;
    int onlySecond = 0;
    // A letter that balances out goes to the second sum, where it adds 0.
    for (const auto& [letter, count] : balance) (count > 0 ? onlyFirst : onlySecond) += std::abs(count);
    return onlyFirst <= 1 && onlySecond <= 1;
}

}  // namespace services::backend
