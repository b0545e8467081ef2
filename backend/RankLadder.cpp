/*
 * Pure arithmetic on a copied standing: the index is clamped first, the star is moved, and only
 * then is a rank change decided.
 */
#include "backend/RankLadder.h"

#include <algorithm>

namespace tallowmir {

int RankLadder::clampIndex(int rankIndex, int rankCount) {
    // Without this, an empty table would give std::clamp an upper bound of -1 below its lower
    // bound, which is undefined.
    if (rankCount <= 0) return 0;
    return std::clamp(rankIndex, 0, rankCount - 1);
}

RankLadder::Result RankLadder::win(Standing from, const std::vector<Step>& ranks) {
    Result result{{clampIndex(from.rankIndex, static_cast<int>(ranks.size())), from.stars + 1}, Change::NONE};
    if (ranks.empty()) return result;
    Standing& s = result.standing;
    const Step& rank = ranks[static_cast<size_t>(s.rankIndex)];
    // For a rank of 3, a win from 2 stars stops here with 3; a win from 3 makes 4 and goes on to
    // promote.
    if (s.stars < rank.starsToNextRank + 1) return result;
    if (s.rankIndex + 1 == static_cast<int>(ranks.size())) {
        s.stars = rank.starsToNextRank;
        return result;
    }
    ++s.rankIndex;
    s.stars = 0;
    result.change = Change::RANK_UP;
    return result;
}

RankLadder::Result RankLadder::lose(Standing from, const std::vector<Step>& ranks) {
    Result result{{clampIndex(from.rankIndex, static_cast<int>(ranks.size())), from.stars - 1}, Change::NONE};
    Standing& s = result.standing;
    if (s.stars >= 0) return result;
    if (!ranks.empty() && s.rankIndex > 0 && ranks[static_cast<size_t>(s.rankIndex)].canDerankFromHere) {
        --s.rankIndex;
        // A rank below that holds no stars leaves none rather than a negative count.
        s.stars = std::max(0, ranks[static_cast<size_t>(s.rankIndex)].starsToNextRank - 1);
        result.change = Change::RANK_DOWN;
        return result;
    }
    s.stars = 0;
    return result;
}

}  // namespace tallowmir
