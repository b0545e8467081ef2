#pragma once

#include <vector>

namespace tallowmir {

// The star arithmetic of the rank ladder. A win adds a star and promotes once the stars pass the rank's
// starsToNextRank (a rank of n takes n + 1 wins from zero); the top rank keeps n stars. A loss takes a star
// and, below zero, demotes to the rank below with its n - 1 stars where the rank allows it, else leaves 0.
// A rank index outside the table counts as the nearest rank in it.
class RankLadder {
public:
    struct Step {
        int starsToNextRank = 0;
        bool canDerankFromHere = true;
    };
    struct Standing {
        int rankIndex = 0;
        int stars = 0;
        bool operator==(const Standing&) const = default;
    };
    enum class Change { NONE, RANK_UP, RANK_DOWN };
    struct Result {
        Standing standing;
        Change change = Change::NONE;
    };

    // 0 for an empty table.
    static int clampIndex(int rankIndex, int rankCount);

    static Result win(Standing from, const std::vector<Step>& ranks);
    static Result lose(Standing from, const std::vector<Step>& ranks);
};

}  // namespace tallowmir
