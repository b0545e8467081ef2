/*
 * Checks how numbered moves are put into order on arrival and kept for resending. Received and
 * sent moves are counted apart: receive() hands out those that are due, and sentAfter() returns
 * the own moves beyond a count.
 */
#include "online/MoveSequence.h"

#include <gtest/gtest.h>

namespace tallowmir {
namespace {

using Move = MoveSequence::Move;
using Arrival = MoveSequence::Arrival;

TEST(MoveSequence, AppliesEachNumberOnceAndInTheSendersOrder) {
    // Move 2 releases 3 and 4 with it, so readyCount jumps to 3 and the count from 1 to 4.
    struct Step {
        int number;
        Arrival arrival;
        int readyCount;  // moves due after this arrival
        int received;
    };
    // Move 2 is lost on its first way; 3 and 4 wait for it; the replay of 2..4 fills the gap once.
    const Step steps[] = {
        {1, Arrival::Applied, 1, 1}, {3, Arrival::Early, 0, 1},     {4, Arrival::Early, 0, 1},
        {2, Arrival::Applied, 3, 4}, {3, Arrival::Duplicate, 0, 4}, {4, Arrival::Duplicate, 0, 4},
        {5, Arrival::Applied, 1, 5}, {1, Arrival::Duplicate, 0, 5}, {5 + MoveSequence::kMaxAhead + 1, Arrival::OutOfRange, 0, 5},
    };
    MoveSequence sequence;
    std::vector<Move> applied;
    for (const Step& s : steps) {
        std::vector<Move> ready;
        // The letter is derived from the number, 'b' for move 1 and 'f' for move 5, so the order
        // can be read from the letters afterwards.
        EXPECT_EQ(sequence.receive(s.number, {2, static_cast<char16_t>(u'a' + s.number)}, ready), s.arrival) << s.number;
        EXPECT_EQ(static_cast<int>(ready.size()), s.readyCount) << s.number;
        EXPECT_EQ(sequence.receivedCount(), s.received) << s.number;
        applied.insert(applied.end(), ready.begin(), ready.end());
    }
    ASSERT_EQ(applied.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(applied[i].letter, static_cast<char16_t>(u'a' + i + 1)) << "in order";
    EXPECT_FALSE(sequence.waitsForMissing());
}

TEST(MoveSequence, ResendsOnlyOwnMovesAfterTheOpponentsCount) {
    MoveSequence sequence;
    std::vector<Move> ready;
    sequence.receive(1, {2, u'z'}, ready);  // the opponent's, never resent
    EXPECT_EQ(sequence.recordSent({2, u'a'}), 1);
    EXPECT_EQ(sequence.recordSent({3, 0}), 2);
    EXPECT_EQ(sequence.recordSent({5, 0}), 3);
    // Of own moves 1 to 3 the opponent has 1, so 2 and 3 come back with their numbers.
    const auto missing = sequence.sentAfter(1);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].first, 2);
    EXPECT_EQ(missing[0].second, (Move{3, 0}));
    EXPECT_EQ(missing[1].first, 3);
    EXPECT_TRUE(sequence.sentAfter(3).empty());
    EXPECT_EQ(sequence.sentAfter(-4).size(), 3u) << "a negative count asks for everything";
}

}  // namespace
}  // namespace tallowmir
