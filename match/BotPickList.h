#pragma once

#include <cstdint>
#include <vector>

namespace tallowmir {

// An ordered list of candidates from which the rebuild draws by position and drops the ones that fit
// nowhere. The order of the survivors is what the seeded draws see, so every kind must keep it.
class BotPickList {
public:
    virtual ~BotPickList() = default;

    virtual void reset(const std::vector<int>& items) = 0;
    virtual int size() const = 0;
    // Where the item at a position among the present ones is kept; valid until the next removal.
    virtual int slotAt(int position) const = 0;
    virtual int item(int slot) const = 0;
    virtual void removeSlot(int slot) = 0;
};

// Erases in place; simple, and quadratic when most candidates are dropped.
class PlainBotPickList : public BotPickList {
public:
    void reset(const std::vector<int>& items) override { list = items; }
    int size() const override { return static_cast<int>(list.size()); }
    int slotAt(int position) const override { return position; }
    int item(int slot) const override { return list[static_cast<std::size_t>(slot)]; }
    void removeSlot(int slot) override { list.erase(list.begin() + slot); }

private:
    std::vector<int> list;
};

// Clears a presence bit instead of shifting. A counting tree over blocks of 64 items finds the block of a
// position in logarithmic time; a byte table finds the item inside it.
class IndexedBotPickList : public BotPickList {
public:
    void reset(const std::vector<int>& items) override;
    int size() const override { return present; }
    int slotAt(int position) const override;
    int item(int slot) const override { return items[static_cast<std::size_t>(slot)]; }
    void removeSlot(int slot) override;

private:
    std::vector<int> items;
    std::vector<std::uint64_t> presentBits;
    std::vector<int> blockTree;  // 1-based sums of the present items per block
    int highestStep = 0;
    int present = 0;
};

}  // namespace tallowmir
