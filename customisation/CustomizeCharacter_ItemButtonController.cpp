/*
 * Fills one tile of the outfit screen from a catalogue item and passes its taps on. The screen
 * calls createMe to bind the item and activateOnClick to set the receiver; a tap needs both. The
 * tile keeps a pointer into the catalogue's list, so that list has to outlive it.
 */
#include "customisation/CustomizeCharacter_ItemButtonController.h"

#include "customisation/HeroVisualData.h"
#include "frontend/AudioManager.h"
#include "frontend/LocalizationDataDictionary.h"
#include "menu/CoinsController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void CustomizeCharacter_ItemButtonController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<CustomizeCharacter_ItemButtonController>("CustomizeCharacter_ItemButtonController")
        .field("iconImage", &CustomizeCharacter_ItemButtonController::iconImage)
        .field("priceText", &CustomizeCharacter_ItemButtonController::priceText)
        .field("itemSelected", &CustomizeCharacter_ItemButtonController::itemSelected)
        .method("onClicked", &CustomizeCharacter_ItemButtonController::onClicked);
}

void CustomizeCharacter_ItemButtonController::createMe(HeroVisualCategoryType category, int position, bool worn) {
    categoryType = category;
    HeroVisualData* catalogue = HeroVisualData::Instance;
    auto* list = catalogue ? catalogue->listOf(category) : nullptr;
    // Returns before binding an item when there is no catalogue or list, or the position is out of
    // range.
    if (!list || position < 0 || static_cast<size_t>(position) >= list->size()) return;
    itemObject = &(*list)[static_cast<size_t>(position)];
    if (iconImage) iconImage->sprite = itemObject->attachableSprite;
    // An unowned item shows its price even while previewed; only the itemSelected mark then tells
    // that it is on.
    if (priceText)
        priceText->text = itemObject->isBuyed ? LocalizationDataDictionary::GetLocalizedText(worn ? SELECTED : EQUIP) : CoinsController::formatN0(itemObject->attachablePrice);
    if (itemSelected) itemSelected->setActive(worn);
}

void CustomizeCharacter_ItemButtonController::activateOnClick(
    std::function<void(HeroAttachableItemsDataClass*, HeroVisualCategoryType)> callback) {
    // Holds one receiver; a later call replaces it.
    clicked = std::move(callback);
}

void CustomizeCharacter_ItemButtonController::onClicked() {
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // The click sounds even when nothing is bound.
    if (clicked && itemObject) clicked(itemObject, categoryType);
}

}  // namespace tallowmir
