#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Database.h"

namespace services::backend {

// Matches as the relay saw them: the two players, their final boards with the back end's own score,
// forfeits and absences. A prize for a match is paid from these records, never from the client's word.
class MatchRecords {
public:
    enum class Outcome { Pending, Won, Drawn, Lost, Disputed };

    struct Claimable {
        std::string matchId;
        Outcome outcome = Outcome::Pending;
        std::string opponent;
        std::int64_t startedAt = 0;
    };

    // An opponent away this long without having sent a board has abandoned the match.
    static constexpr std::int64_t kAbandonSeconds = 30;
    // How far apart a stake and the start of its match may lie.
    static constexpr std::int64_t kStakeWindowSeconds = 120;

    static void started(Database& database, const std::string& matchId, const std::string& first,
                        const std::string& second, std::int64_t now);
    // The first board a player sends counts; score is -1 for a board that is no board.
    static void boardSent(Database& database, const std::string& matchId, const std::string& player,
                          const std::string& rowsJson, int score);
    static void forfeited(Database& database, const std::string& matchId, const std::string& player);
    static void away(Database& database, const std::string& matchId, const std::string& player, bool isAway,
                     std::int64_t now);

    // The player's unclaimed match that started near the stake's opening, with its outcome for the player.
    static std::optional<Claimable> forStake(Database& database, const std::string& player, std::int64_t stakeOpenedAt,
                                             std::int64_t now);
    static void claim(Database& database, const std::string& matchId, const std::string& player);
    // Whether the player was charged a stake of the tier near the match's start: a win is paid from the
    // loser's stake, so two accounts of one person gain nothing by playing each other.
    static bool staked(Database& database, const std::string& player, std::int64_t tier, std::int64_t startedAt);

    // Both boards hold the same shared letters: each may have at most one letter the other lacks.
    static bool lettersAgree(const std::vector<std::u16string>& first, const std::vector<std::u16string>& second);
};

}  // namespace services::backend
