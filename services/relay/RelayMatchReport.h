#pragma once

#include <string>
#include <vector>

namespace services::relay {

// What the relay tells the back end about a match, so prizes are paid only for matches that were played.
// A match is the first two players of a room; its id is the relay's own and never reused.
class RelayMatchReport {
public:
    virtual ~RelayMatchReport() = default;
    virtual void matchStarted(const std::string& matchId, const std::string& firstPlayer, const std::string& secondPlayer) = 0;
    // The player's final board as it travels to the opponent: five rows of five characters.
    virtual void boardSent(const std::string& matchId, const std::string& player, const std::vector<std::u16string>& rows) = 0;
    virtual void forfeited(const std::string& matchId, const std::string& player) = 0;
    // The player left the room or lost the connection (away), or came back into its kept place.
    virtual void playerAway(const std::string& matchId, const std::string& player, bool away) = 0;
};

}  // namespace services::relay
