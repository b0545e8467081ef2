/*
 * Runs the plain and the indexed pick list side by side through the same random removals, and
 * requires the same size and the same item at each drawn position.
 */
#include <gtest/gtest.h>

#include "match/BotPickList.h"
#include "platform/engine/SeededRandom.h"

using namespace tallowmir;

TEST(BotPickList, IndexedListKeepsTheOrderOfThePlainOneThroughRandomRemovals) {
    // Covers empty and tiny lists, and both sides of 64.
    for (const int size : {0, 1, 2, 63, 64, 65, 300}) {
        std::vector<int> items;
        // Values differ from their index (0 gives 3, 1 gives 10), so a slot returned in place of
        // an item shows up.
        for (int i = 0; i < size; ++i) items.push_back(i * 7 + 3);
        PlainBotPickList plain;
        IndexedBotPickList indexed;
        platform::engine::SeededRandom random(static_cast<std::uint32_t>(size) + 1);
        // Two rounds: a list is reused for every word length of an attempt.
        for (int round = 0; round < 2; ++round) {
            plain.reset(items);
            indexed.reset(items);
            while (plain.size() > 0) {
                ASSERT_EQ(indexed.size(), plain.size());
                const int position = random.range(0, plain.size());
                const int plainSlot = plain.slotAt(position);
                const int indexedSlot = indexed.slotAt(position);
                // Items are compared, not slots: the two lists may number their slots differently,
                // so each removes its own.
                ASSERT_EQ(indexed.item(indexedSlot), plain.item(plainSlot)) << "size " << size;
                // Like the rebuild: some drawn items stay, the others go.
                if (random.range(0, 3) != 0) {
                    plain.removeSlot(plainSlot);
                    indexed.removeSlot(indexedSlot);
                }
            }
            EXPECT_EQ(indexed.size(), 0);
        }
    }
}
