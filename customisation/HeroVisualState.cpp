/*
 * Turns an outfit into one line of text, from head to bottom, with "(none)" standing for an empty
 * slot.
 */
#include "customisation/HeroVisualState.h"

namespace tallowmir {

namespace {

std::string nameOf(const HeroAttachableItemsDataClass* item) { return item ? item->attachableName : "(none)"; }

}  // namespace

std::string HeroVisualState::toString() const {
    return "head = " + nameOf(head) + " ++++ face = " + nameOf(face) + " ++++ upper = " + nameOf(upper) +
           " ++++ bottom = " + nameOf(bottom);
}

}  // namespace tallowmir
