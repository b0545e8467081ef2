/*
 * Checks the pure rank arithmetic, without a scene or stored values. RankLadder::win and
 * RankLadder::lose take a standing, a rank index with its stars, and a table of steps, and return
 * the new standing with the kind of change. Each step gives the rank's stars and whether the rank
 * can be lost. The cases sit on the edges: full stars, zero stars, the ends of the table and input
 * outside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backend/RankLadder.h"

namespace tallowmir {
namespace {

using Change = RankLadder::Change;
using Standing = RankLadder::Standing;

// Three ranks: the lowest cannot be lost, the middle holds 2 stars, the top 4.
const std::vector<RankLadder::Step> kLadder{{3, false}, {2, true}, {4, true}};

// A rank holds its full number of stars, and only the next win promotes: {0, 2} goes to {0, 3},
// then to {1, 0}. Surplus stars are not carried over, so {1, 9} moves up a single rank to {2, 0}.
TEST(RankLadder, WinsAcrossEveryRankEdge) {
    struct Case { const char* what; Standing from; Standing to; Change change; };
    const Case cases[] = {
        {"a star within the rank", {0, 0}, {0, 1}, Change::NONE},
        {"the rank's last star is still held", {0, 2}, {0, 3}, Change::NONE},
        {"one past the rank's stars promotes", {0, 3}, {1, 0}, Change::RANK_UP},
        {"middle rank promotes after its 2", {1, 2}, {2, 0}, Change::RANK_UP},
        {"the top rank fills to its stars", {2, 3}, {2, 4}, Change::NONE},
        {"the top rank stops at its stars", {2, 4}, {2, 4}, Change::NONE},
        {"stored stars past the rank still promote once", {1, 9}, {2, 0}, Change::RANK_UP},
        {"a rank index past the table counts as the top", {7, 4}, {2, 4}, Change::NONE},
        {"a negative rank index counts as the lowest", {-3, 0}, {0, 1}, Change::NONE},
    };
    for (const Case& c : cases) {
        const RankLadder::Result r = RankLadder::win(c.from, kLadder);
        EXPECT_EQ(r.standing, c.to) << c.what;
        EXPECT_EQ(r.change, c.change) << c.what;
    }
}

// A loss at zero stars enters the rank below with its stars less one: from {2, 0} into the middle
// rank of 2 stars gives {1, 1}. Index 9 is first taken as the top rank, 2, and so ends the same
// way.
TEST(RankLadder, LossesAcrossEveryRankEdge) {
    struct Case { const char* what; Standing from; Standing to; Change change; };
    const Case cases[] = {
        {"a star within the rank", {1, 2}, {1, 1}, Change::NONE},
        {"down to zero stays", {1, 1}, {1, 0}, Change::NONE},
        {"below zero demotes to the rank below's stars less one", {2, 0}, {1, 1}, Change::RANK_DOWN},
        {"demotion into a rank that cannot be lost", {1, 0}, {0, 2}, Change::RANK_DOWN},
        {"the lowest rank never demotes", {0, 0}, {0, 0}, Change::NONE},
        {"a negative rank index counts as the lowest", {-1, 0}, {0, 0}, Change::NONE},
        {"a rank index past the table demotes from the top", {9, 0}, {1, 1}, Change::RANK_DOWN},
    };
    for (const Case& c : cases) {
        const RankLadder::Result r = RankLadder::lose(c.from, kLadder);
        EXPECT_EQ(r.standing, c.to) << c.what;
        EXPECT_EQ(r.change, c.change) << c.what;
    }
}

// The flag that counts belongs to the rank being left. Here the rank below could be lost, but rank
// 1 forbids it, so the standing stays.
TEST(RankLadder, RankThatForbidsDemotionKeepsZeroStars) {
    const std::vector<RankLadder::Step> ladder{{3, true}, {3, false}};
    const RankLadder::Result r = RankLadder::lose({1, 0}, ladder);
    EXPECT_EQ(r.standing, (Standing{1, 0}));
    EXPECT_EQ(r.change, Change::NONE);
}

// One less than the lower rank's 0 stars would be -1, so the result is held at 0.
TEST(RankLadder, RankBelowWithNoStarsLeavesNoneRatherThanMinusOne) {
    const std::vector<RankLadder::Step> ladder{{0, true}, {3, true}};
    EXPECT_EQ(RankLadder::lose({1, 0}, ladder).standing, (Standing{0, 0}));
}

// Without a table there is no rank to stand in, so index 4 becomes 0. The star count then has no
// upper limit, but still does not fall below zero.
TEST(RankLadder, EmptyTableOnlyCountsStars) {
    EXPECT_EQ(RankLadder::win({4, 1}, {}).standing, (Standing{0, 2}));
    EXPECT_EQ(RankLadder::lose({0, 0}, {}).standing, (Standing{0, 0}));
}

}  // namespace
}  // namespace tallowmir
