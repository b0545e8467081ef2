#pragma once

#include <vector>

namespace tallowmir {

// An ordered list of candidates from which the rebuild draws by position and drops the ones that fit
// nowhere. The order of the survivors is what the seeded draws see, so every kind must keep it.
class BotPickList {
public:
    virtual ~BotPickList() = default;

    virtual void reset(const std::vector<int>& items) = 0;
    virtual int size() const = 0;
    // The item at a position among the items still present.
    virtual int at(int position) const = 0;
    virtual void removeAt(int position) = 0;
};

// Erases in place; simple, and quadratic when most candidates are dropped.
class PlainBotPickList : public BotPickList {
public:
    void reset(const std::vector<int>& items) override { list = items; }
    int size() const override { return static_cast<int>(list.size()); }
    int at(int position) const override { return list[static_cast<std::size_t>(position)]; }
    void removeAt(int position) override { list.erase(list.begin() + position); }

private:
    std::vector<int> list;
};

// Marks removed items in a counting tree instead of shifting: finding a position and dropping an item both
// take logarithmic time.
class IndexedBotPickList : public BotPickList {
public:
    void reset(const std::vector<int>& items) override;
    int size() const override { return present; }
    int at(int position) const override { return items[static_cast<std::size_t>(slotOf(position))]; }
    void removeAt(int position) override;

private:
    int slotOf(int position) const;

    std::vector<int> items;
    std::vector<int> tree;  // 1-based sums of the present flags
    int highestPowerOfTwo = 0;
    int present = 0;
};

}  // namespace tallowmir
