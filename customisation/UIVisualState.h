#pragma once

#include <string>

#include "customisation/CustomizationUIDataClass.h"

namespace tallowmir {

// A board theme: one catalogue item per board list, or none.
struct UIVisualState {
    CustomizationUIDataClass* font = nullptr;
    CustomizationUIDataClass* grid = nullptr;
    CustomizationUIDataClass* table = nullptr;

    bool operator==(const UIVisualState&) const = default;

    std::string toString() const;
};

}  // namespace tallowmir
