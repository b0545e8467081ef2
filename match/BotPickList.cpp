/*
 * Draws items by their position among those still present, without shifting the list. reset() sets
 * a presence bit per item and sums them per block in a Fenwick tree, slotAt() descends that tree
 * to a bit, and removeSlot() takes a bit out again. The bits, the tree and the count must change
 * together.
 */
#include "match/BotPickList.h"

#include <array>
#include <bit>

namespace tallowmir {

namespace {
constexpr std::array<std::uint8_t, 256> kBitsInByte = [] {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>((i & 1) + table[i / 2]);
    return table;
}();

// The slot of the n-th (0-based) set bit of bits, which has more than n.
int selectBit(std::uint64_t bits, int n) {
    int shift = 0;
    for (;; shift += 8) {
        const int inByte = kBitsInByte[(bits >> shift) & 0xFF];
        if (n < inByte) break;
        n -= inByte;
    }
    std::uint64_t byte = (bits >> shift) & 0xFF;
    // Drops the n lowest set bits: for byte 0b10110 and n = 1, clearing bit 1 leaves bit 2 as the
    // answer.
    for (int i = 0; i < n; ++i) byte &= byte - 1;
    return shift + std::countr_zero(byte);
}
}  // namespace

void IndexedBotPickList::reset(const std::vector<int>& newItems) {
    items = newItems;
    present = static_cast<int>(items.size());
    const int blocks = static_cast<int>((items.size() + 63) / 64);
    presentBits.assign(static_cast<std::size_t>(blocks), ~std::uint64_t{0});
    // 130 items give 3 blocks and a last mask of 0b11; spare bits left set would be counted as
    // items.
    if (items.size() % 64 != 0) presentBits.back() = (std::uint64_t{1} << (items.size() % 64)) - 1;
    // Padded with empty blocks to a power of two, so that the descent needs no bounds check.
    highestStep = 1;
    while (highestStep < blocks) highestStep *= 2;
    blockTree.assign(static_cast<std::size_t>(highestStep) + 1, 0);
    for (int i = 1; i <= highestStep; ++i) {
        if (i <= blocks) blockTree[i] += std::popcount(presentBits[static_cast<std::size_t>(i - 1)]);
        const int parent = i + (i & -i);
        if (parent <= highestStep) blockTree[parent] += blockTree[i];
    }
}

int IndexedBotPickList::slotAt(int position) const {
    if (position < 0 || position >= present) return -1;
    int block = 0;  // blocks before the one holding the position
    for (int step = highestStep; step > 0; step /= 2) {
        // Position 70 of 130 full slots: the sums 130 and 128 are too large, 64 is skipped, and
        // bit 6 of block 1 gives slot 70.
        const int count = blockTree[block + step];
        const bool skip = count <= position;
        block += skip ? step : 0;
        position -= skip ? count : 0;
    }
    return block * 64 + selectBit(presentBits[static_cast<std::size_t>(block)], position);
}

void IndexedBotPickList::removeSlot(int slot) {
    // The slot must still be present, or the sums drop twice for one bit.
    presentBits[static_cast<std::size_t>(slot / 64)] &= ~(std::uint64_t{1} << (slot % 64));
    for (int i = slot / 64 + 1; i < static_cast<int>(blockTree.size()); i += i & -i) --blockTree[i];
    --present;
}

}  // namespace tallowmir
