#pragma once

#include <string>
#include <vector>

namespace platform::services {

struct RelayPlayer {
    int actorNumber = 0;
    std::u16string userId;  // the back-end player id
    std::u16string nickName;
    bool isInactive = false;  // left, with a kept place
    bool isLocal = false;
    bool isMasterClient = false;
};

struct RelayRoomOptions {
    int maxPlayers = 2;
    int playerTtlMs = 0;  // how long a leaver keeps an inactive place; 0: not at all
    bool isVisible = true;  // found by random joins
    bool isOpen = true;
};

// The room the client is in, as the relay last reported it.
struct RelayRoom {
    std::u16string name;
    RelayRoomOptions options;
    int masterActor = 0;
    int localActor = 0;
    std::u16string scene;
    std::vector<RelayPlayer> players;  // by actor number; inactive players included

    int playerCount() const { return static_cast<int>(players.size()); }
    const RelayPlayer* player(int actorNumber) const {
        for (const auto& p : players)
            if (p.actorNumber == actorNumber) return &p;
        return nullptr;
    }
};

}  // namespace platform::services
