#include "match/BotPickList.h"

namespace tallowmir {

void IndexedBotPickList::reset(const std::vector<int>& newItems) {
    items = newItems;
    present = static_cast<int>(items.size());
    tree.assign(items.size() + 1, 0);
    for (int i = 1; i <= present; ++i) {
        tree[i] += 1;
        const int parent = i + (i & -i);
        if (parent <= present) tree[parent] += tree[i];
    }
    highestPowerOfTwo = 1;
    while (highestPowerOfTwo * 2 <= present) highestPowerOfTwo *= 2;
}

int IndexedBotPickList::slotOf(int position) const {
    // Descends the tree to the first slot with position + 1 present items at or before it.
    int slot = 0;
    int remaining = position + 1;
    const int count = static_cast<int>(items.size());
    for (int step = highestPowerOfTwo; step > 0; step /= 2) {
        const int next = slot + step;
        if (next <= count && tree[next] < remaining) {
            slot = next;
            remaining -= tree[next];
        }
    }
    return slot;  // 0-based index of the slot found
}

void IndexedBotPickList::removeAt(int position) {
    const int count = static_cast<int>(items.size());
    for (int i = slotOf(position) + 1; i <= count; i += i & -i) tree[i] -= 1;
    --present;
}

}  // namespace tallowmir
