/*
 * Formats a theme as one line of item names, with "(none)" in place of an unset item.
 */
#include "customisation/UIVisualState.h"

namespace tallowmir {

namespace {

std::string nameOf(const CustomizationUIDataClass* item) { return item ? item->itemName : "(none)"; }

}  // namespace

std::string UIVisualState::toString() const {
    return "font = " + nameOf(font) + " ++++ grid = " + nameOf(grid) + " ++++ table = " + nameOf(table);
}

}  // namespace tallowmir
