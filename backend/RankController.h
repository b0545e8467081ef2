#pragma once

namespace tallowmir {

// The rank ladder's controller, reduced to what the saved state calls until the ladder itself is built.
class RankController {
public:
    static inline RankController* instance = nullptr;

    // Copies rank, stars and streak from GlobalVars to the display.
    void updateRank() {}
    // Rank index, stars and win streak of the controller back to 0.
    void resetToOriginalState() {}
};

}  // namespace tallowmir
