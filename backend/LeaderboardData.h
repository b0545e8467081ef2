#pragma once

#include <string>

namespace tallowmir {

// One row of a leaderboard as the leaderboard page shows it.
struct LeaderboardData {
    int position = 0;
    std::u16string playerName;
    std::u16string location;  // the back end's two-letter country code; empty without one
    int score = 0;
};

}  // namespace tallowmir
