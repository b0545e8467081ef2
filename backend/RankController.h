#pragma once

namespace tallowmir {

// The rank ladder's controller, reduced to what the saved state and the match call until the ladder itself
// is built. The match's results are virtual and only counted here, so tests can record them.
class RankController {
public:
    static inline RankController* instance = nullptr;

    virtual ~RankController() = default;

    // Copies rank, stars and streak from GlobalVars to the display.
    void updateRank() {}
    // Rank index, stars and win streak of the controller back to 0.
    void resetToOriginalState() {}

    virtual void playerWonAGame() { ++won; }
    virtual void playerLostAGame() { ++lost; }
    virtual void playerDrawnAGame() { ++drawn; }

    int won = 0;
    int lost = 0;
    int drawn = 0;
};

}  // namespace tallowmir
