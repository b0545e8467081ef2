#pragma once

#include <string>

#include "customisation/HeroAttachableItemsDataClass.h"

namespace tallowmir {

// An outfit: one catalogue item per hero slot, or none for an empty slot.
struct HeroVisualState {
    HeroAttachableItemsDataClass* head = nullptr;
    HeroAttachableItemsDataClass* face = nullptr;
    HeroAttachableItemsDataClass* upper = nullptr;
    HeroAttachableItemsDataClass* bottom = nullptr;

    bool operator==(const HeroVisualState&) const = default;

    std::string toString() const;
};

}  // namespace tallowmir
