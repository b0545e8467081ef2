#include "match/BotPickList.h"

#include <bit>

namespace tallowmir {

void IndexedBotPickList::reset(const std::vector<int>& newItems) {
    items = newItems;
    present = static_cast<int>(items.size());
    presentBits.assign((items.size() + 63) / 64, ~std::uint64_t{0});
    if (items.size() % 64 != 0) presentBits.back() = (std::uint64_t{1} << (items.size() % 64)) - 1;
}

int IndexedBotPickList::slotAt(int position) const {
    for (std::size_t word = 0; word < presentBits.size(); ++word) {
        std::uint64_t bits = presentBits[word];
        const int count = std::popcount(bits);
        if (position >= count) {
            position -= count;
            continue;
        }
        for (int i = 0; i < position; ++i) bits &= bits - 1;
        return static_cast<int>(word * 64) + std::countr_zero(bits);
    }
    return -1;
}

void IndexedBotPickList::removeSlot(int slot) {
    presentBits[static_cast<std::size_t>(slot) / 64] &= ~(std::uint64_t{1} << (slot % 64));
    --present;
}

}  // namespace tallowmir
