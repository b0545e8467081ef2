/*
 * Turns what the relay reports about a match into match records. Each method makes one
 * MatchRecords call inside a back-end database transaction, and the callback's true return ends it
 * as a success. Times come from the back end's clock rather than from the caller.
 */
#include "services/relay/BackendMatchReport.h"

#include <nlohmann/json.hpp>

#include "platform/engine/TextEncoding.h"
#include "services/backend/MatchRecords.h"

namespace services::relay {

using services::backend::MatchRecords;

void BackendMatchReport::matchStarted(const std::string& matchId, const std::string& firstPlayer,
                                      const std::string& secondPlayer) {
    backend.database().transaction([&] {
        MatchRecords::started(backend.database(), matchId, firstPlayer, secondPlayer, backend.clock().now());
        return true;
    });
}

void BackendMatchReport::boardSent(const std::string& matchId, const std::string& player,
                                   const std::vector<std::u16string>& rows) {
    // Scoring and encoding are done before the transaction opens, so it covers only the write.
    const int score = backend.scorer().score(rows);
    // Made an array explicitly: a board without rows is then stored as "[]", where a default json
    // value would give "null".
    nlohmann::json text = nlohmann::json::array();
    for (const auto& row : rows) text.push_back(platform::engine::toUtf8(row));
    backend.database().transaction([&] {
        MatchRecords::boardSent(backend.database(), matchId, player, text.dump(), score);
        return true;
    });
}

void BackendMatchReport::forfeited(const std::string& matchId, const std::string& player) {
    backend.database().transaction([&] {
        MatchRecords::forfeited(backend.database(), matchId, player);
        return true;
    });
}

void BackendMatchReport::playerAway(const std::string& matchId, const std::string& player, bool away) {
    backend.database().transaction([&] {
        MatchRecords::away(backend.database(), matchId, player, away, backend.clock().now());
        return true;
    });
}

}  // namespace services::relay
