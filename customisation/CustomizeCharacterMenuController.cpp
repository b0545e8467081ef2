/*
 * Runs the hero outfit screen around two sets of four item pointers: originalState, the saved
 * outfit, and currentState, the one being tried on. A tile tap changes currentState, after which
 * the tiles are rebuilt, the preview hero is dressed and the button is priced from the difference
 * between the two. The button's tap then follows the stored buttonAction, either straight to
 * equipCurrent or through a purchase that ends in equipCurrent or purchaseFailed. equipCurrent
 * writes the catalogue's flags and calls startUp, which makes both states equal again.
 */
#include "customisation/CustomizeCharacterMenuController.h"

#include "backend/PlayFabManager.h"
#include "customisation/CosmeticPurchase.h"
#include "customisation/CustomizeCharacter_ItemButtonController.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "frontend/AudioManager.h"
#include "frontend/LocalizationDataDictionary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using Category = HeroVisualCategoryType;

// The strings are the names scene data uses, so a member can be renamed freely while its string
// has to stay. onPurchaseClicked is private and can be bound here because registerType is itself a
// member.
void CustomizeCharacterMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = CustomizeCharacterMenuController;
    registry.add<C>("CustomizeCharacterMenuController")
        .field("customizeItemsHolder", &C::customizeItemsHolder)
        .field("itemTemplate", &C::itemTemplate)
        .field("closingItemTemplate", &C::closingItemTemplate)
        .field("loadingPopUp", &C::loadingPopUp)
        .field("purchaceButton", &C::purchaceButton)
        .field("purchaceButtonText", &C::purchaceButtonText)
        .field("varnekController", &C::varnekController)
        .field("activeCategortyImage", &C::activeCategortyImage)
        .field("inactiveCategoryImage", &C::inactiveCategoryImage)
        .field("hatsObject", &C::hatsObject)
        .field("facesObject", &C::facesObject)
        .field("bodyObject", &C::bodyObject)
        .field("shoesObject", &C::shoesObject)
        .field("buyForText", &C::buyForText)
        .field("numberText", &C::numberText)
        .field("coinImage", &C::coinImage)
        .field("noChanges", &C::noChanges)
        .field("tileColumns", &C::tileColumns)
        .field("tileSize", &C::tileSize)
        .method("chooseHeadCategoryOfItems", &C::chooseHeadCategoryOfItems)
        .method("chooseFaceCategoryOfItems", &C::chooseFaceCategoryOfItems)
        .method("chooseUpperClothesCategoryOfItems", &C::chooseUpperClothesCategoryOfItems)
        .method("chooseBottomClothesCategoryOfItems", &C::chooseBottomClothesCategoryOfItems)
        .method("onPurchaseClicked", &C::onPurchaseClicked);
}

// The first showing does the whole setup; later ones keep the existing tiles and only bring the
// balance and button up to date.
void CustomizeCharacterMenuController::onEnable() {
    if (!startedUp) {
        startUp();
        return;
    }
    // The button is refreshed at once with the known balance and again when updateCurrency calls
    // back. The screen may be gone by then, so the callback holds a Ref and tests it.
    if (PlayFabManager* backEnd = PlayFabManager::Instance) {
        Ref<CustomizeCharacterMenuController> self(this);
        backEnd->updateCurrency([self] {
            if (self) self->refreshTheButton();
        });
    }
    refreshTheButton();
}

void CustomizeCharacterMenuController::onDisable() {
    // Hiding the screen takes the preview off; the catalogue never wore it.
    getCurrentlyEquiped(currentState);
    if (varnekController) varnekController->equip(false);
    // With the action set to None as well, a tap does nothing until the next refresh works out the
    // button anew.
    setButton(LocalizationDataDictionary::GetLocalizedText(NO_CHANGES), false, u"", true);
    buttonAction = ButtonAction::None;
}

// Runs on the first showing and again after each equip, so it also ends the busy period of a
// purchase: the pop-up goes, closing is allowed and the button accepts taps.
void CustomizeCharacterMenuController::startUp() {
    startedUp = true;
    isClosingAvailale = true;
    if (loadingInst) loadingInst->destroy();
    loadingInst.reset();
    Log::warning("closing available");
    showItemsFromCategory();
    getCurrentlyEquiped(originalState);
    // Starting both states from the same outfit is what makes the refresh below arrive at a price
    // of 0 and "NO CHANGES".
    currentState = originalState;
    if (purchaceButton) purchaceButton->interactable = true;
    buttonAction = ButtonAction::None;
    setButton(LocalizationDataDictionary::GetLocalizedText(NO_CHANGES), false, u"", true);
    refreshTheButton();
    if (PlayFabManager* backEnd = PlayFabManager::Instance) {
        Ref<CustomizeCharacterMenuController> self(this);
        backEnd->updateCurrency([self] {
            if (self) self->refreshTheButton();
        });
    }
}

// Without a catalogue the state becomes a default HeroVisualState instead of keeping its former
// value.
void CustomizeCharacterMenuController::getCurrentlyEquiped(HeroVisualState& state) const {
    HeroVisualData* catalogue = HeroVisualData::Instance;
    state = catalogue ? catalogue->getEquipedState() : HeroVisualState{};
}

// Returns a reference to the pointer itself, so itemClicked can change the slot through it. HEAD
// is served by the default branch, as is any value outside the other three.
HeroAttachableItemsDataClass*& CustomizeCharacterMenuController::slot(Category category) {
    switch (category) {
        case Category::FACE: return currentState.face;
        case Category::UPPER: return currentState.upper;
        case Category::BOTTOM: return currentState.bottom;
        default: return currentState.head;
    }
}

// Switches only which tiles are listed. Picks in the other categories stay in currentState, so a
// hat and shoes chosen on separate pages are priced and bought together.
void CustomizeCharacterMenuController::choose(Category category) {
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    choosedCategoryType = category;
    showItemsFromCategory();
}

void CustomizeCharacterMenuController::showItemsFromCategory() {
    GameObject* holder = customizeItemsHolder.get();
    HeroVisualData* catalogue = HeroVisualData::Instance;
    if (!holder) return;
    // Goes from last to first so that the remaining indexes stay valid even if a child leaves the
    // holder as soon as it is destroyed.
    for (int i = holder->childCount() - 1; i >= 0; --i) holder->child(i)->destroy();
    const std::pair<Category, Ref<platform::ui::Image>*> buttons[] = {
        {Category::HEAD, &hatsObject}, {Category::FACE, &facesObject}, {Category::UPPER, &bodyObject}, {Category::BOTTOM, &shoesObject}};
    // An Image that is not set is skipped, and a colour string that cannot be parsed falls back to
    // white.
    for (const auto& [category, image] : buttons)
        if (*image)
            (*image)->color = platform::ui::Color::parse(category == choosedCategoryType ? activeCategortyImage : inactiveCategoryImage)
                                  .value_or(platform::ui::Color::white());
    auto* list = catalogue ? catalogue->listOf(choosedCategoryType) : nullptr;
    // With no list the holder stays empty, without even the closing tile, though the category
    // buttons have already been recoloured.
    if (!list) return;
    // The default face and body are worn by leaving their slot empty, so they are not offered.
    const int first = choosedCategoryType == Category::FACE || choosedCategoryType == Category::UPPER ? 1 : 0;
    int shown = 0;
    // Fills rows from the left, centred on x = 0, and moves down a row when one is full. With 4
    // columns of size 220 the first row sits at x = -330, -110, 110 and 330 with y = 0; the fifth
    // tile has shown = 4, so column 0 and row 1, at (-330, -220). The max keeps a column count of
    // 0 from dividing by zero.
    auto place = [&](GameObject* tile) {
        if (auto* rect = platform::ui::RectTransform::of(*tile)) {
            const int column = shown % std::max(tileColumns, 1);
            const int row = shown / std::max(tileColumns, 1);
            rect->setAnchoredPosition({(column - (tileColumns - 1) / 2.0f) * tileSize, -row * tileSize});
        }
        ++shown;
    };
    for (int position = first; position < static_cast<int>(list->size()); ++position) {
        GameObject* tile = itemTemplate.empty() ? nullptr : engine().instantiate(itemTemplate, holder);
        auto* button = tile ? tile->getComponentInChildren<CustomizeCharacter_ItemButtonController>(true) : nullptr;
        if (!button) continue;
        tile->setName("Item_" + (*list)[static_cast<size_t>(position)].attachableName);
        // position is the index in the catalogue's list, not the tile's place on screen: the first
        // FACE tile has position 1. The worn mark compares addresses with currentState, so it
        // follows the preview, not the saved outfit.
        button->createMe(choosedCategoryType, position, slot(choosedCategoryType) == &(*list)[static_cast<size_t>(position)]);
        Ref<CustomizeCharacterMenuController> self(this);
        button->activateOnClick([self](HeroAttachableItemsDataClass* item, Category category) {
            if (self) self->itemClicked(item, category);
        });
        place(tile);
    }
    // The closing tile goes through place too, and so takes the next cell after the last item.
    if (!closingItemTemplate.empty())
        if (GameObject* closing = engine().instantiate(closingItemTemplate, holder)) place(closing);
}

void CustomizeCharacterMenuController::itemClicked(HeroAttachableItemsDataClass* item, Category category) {
    HeroAttachableItemsDataClass*& current = slot(category);
    // Tapping the item already in the slot takes it off; tapping another replaces it. The rebuild
    // then moves the mark, and the refresh dresses the preview and prices the result.
    current = current == item ? nullptr : item;
    showItemsFromCategory();
    refreshTheButton();
}

int CustomizeCharacterMenuController::getStatePrice() const {
    int price = 0;
    const std::pair<HeroAttachableItemsDataClass*, HeroAttachableItemsDataClass*> slots[] = {
        {currentState.head, originalState.head}, {currentState.face, originalState.face},
        {currentState.upper, originalState.upper}, {currentState.bottom, originalState.bottom}};
    // An emptied slot, an unchanged one and an owned item each add nothing. Changing to an unowned
    // hat at 300 and owned shoes while taking the face item off gives 300.
    for (const auto& [current, saved] : slots)
        if (current && current != saved && !current->isBuyed) price += current->attachablePrice;
    return price;
}

// Unlike getStatePrice, this does not compare with originalState. equipCurrent marks what it saves
// as owned, so for an outfit saved there both cover the same items.
std::vector<std::string> CustomizeCharacterMenuController::itemsToBuy() const {
    std::vector<std::string> ids;
    const std::pair<HeroAttachableItemsDataClass*, Category> slots[] = {{currentState.head, Category::HEAD},
                                                                        {currentState.face, Category::FACE},
                                                                        {currentState.upper, Category::UPPER},
                                                                        {currentState.bottom, Category::BOTTOM}};
    for (const auto& [item, category] : slots)
        if (item && !item->isBuyed) ids.push_back(HeroVisualData::itemId(category, *item));
    return ids;
}

// The button has a full label and a separate short text, numberText, which holds the amount or
// "EQUIP"; an empty number hides that object. Each part is optional in the scene.
void CustomizeCharacterMenuController::setButton(const std::u16string& label, bool priceShown, const std::u16string& number,
                                                 bool noChange) {
    if (purchaceButtonText) purchaceButtonText->text = label;
    if (buyForText) buyForText->setActive(priceShown);
    if (coinImage) coinImage->setActive(priceShown);
    if (numberText) {
        numberText->gameObject().setActive(!number.empty());
        numberText->text = number;
    }
    if (noChanges) noChanges->setActive(noChange);
}

void CustomizeCharacterMenuController::refreshTheButton() {
    if (varnekController) varnekController->equip(currentState);
    const int price = getStatePrice();
    // The price alone cannot tell that nothing changed, since taking an item off or choosing an
    // owned one also costs 0. Hence the comparison of the states.
    if (price <= 0 && isCurrentStateOriginal()) {
        buttonAction = ButtonAction::None;
        setButton(LocalizationDataDictionary::GetLocalizedText(NO_CHANGES), false, u"", true);
        return;
    }
    // An unowned item priced at 0 also ends up here, and is equipped and marked as owned without a
    // purchase.
    if (price <= 0) {
        buttonAction = ButtonAction::Equip;
        setButton(LocalizationDataDictionary::GetLocalizedText(EQUIP), false, LocalizationDataDictionary::GetLocalizedText(EQUIP), false);
        return;
    }
    const std::u16string amount = GlobalVars::intToString(price);
    setButton(LocalizationDataDictionary::GetLocalizedText(BUY_FOR_X_COINS[0]) + u" " + amount + u" " + LocalizationDataDictionary::GetLocalizedText(BUY_FOR_X_COINS[1]), true, amount, false);
    // A balance equal to the price is enough: at a price of 300, 300 coins give Buy and 299 give
    // CoinsShort.
    buttonAction = GlobalVars::goldCoins < price ? ButtonAction::CoinsShort : ButtonAction::Buy;
    if (buttonAction == ButtonAction::Buy) Log::warning("when clicked closing will not be available");
}

// Acts on what the last refresh decided and does not price again, so whatever changes currentState
// or the balance has to be followed by refreshTheButton.
void CustomizeCharacterMenuController::onPurchaseClicked() {
    switch (buttonAction) {
        case ButtonAction::None: return;
        case ButtonAction::CoinsShort:
            AudioManager::playCue(AudioManager::BUTTON_CLICK);
            // Only the label changes; the pick and the action stay, and the next refresh brings
            // the price label back.
            if (purchaceButtonText) purchaceButtonText->text = LocalizationDataDictionary::GetLocalizedText(NOT_ENOUGH_COINS);
            return;
        case ButtonAction::Equip:
            // Closing is off only while equipCurrent works, because the startUp it calls allows it
            // again.
            isClosingAvailale = false;
            equipCurrent();
            return;
        case ButtonAction::Buy: buy(); return;
    }
}

void CustomizeCharacterMenuController::buy() {
    if (!loadingPopUp.empty()) loadingInst = engine().instantiate(loadingPopUp);
    isClosingAvailale = false;
    Log::warning("closing not available");
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // Keeps a second tap from starting another purchase. Both outcomes undo this, startUp after a
    // success and purchaseFailed after a refusal.
    if (purchaceButton) purchaceButton->interactable = false;
    Ref<CustomizeCharacterMenuController> self(this);
    // Only a result the back end confirmed puts the items on; a refusal leaves the preview to try again.
    CosmeticPurchase::buy(
        getStatePrice(), itemsToBuy(),
        [self] {
            if (self) self->equipCurrent();
        },
        [self] {
            if (self) self->purchaseFailed();
        });
}

// Leaves currentState alone, so the refresh offers the same items again. The balance is fetched
// anew because it decides between Buy and CoinsShort.
void CustomizeCharacterMenuController::purchaseFailed() {
    if (loadingInst) loadingInst->destroy();
    loadingInst.reset();
    isClosingAvailale = true;
    if (purchaceButton) purchaceButton->interactable = true;
    if (PlayFabManager* backEnd = PlayFabManager::Instance) {
        Ref<CustomizeCharacterMenuController> self(this);
        backEnd->updateCurrency([self] {
            if (self) self->refreshTheButton();
        });
    }
    refreshTheButton();
}

void CustomizeCharacterMenuController::equipCurrent() {
    HeroVisualData* catalogue = HeroVisualData::Instance;
    if (catalogue) {
        const std::pair<Category, HeroAttachableItemsDataClass*> slots[] = {{Category::HEAD, currentState.head},
                                                                            {Category::FACE, currentState.face},
                                                                            {Category::UPPER, currentState.upper},
                                                                            {Category::BOTTOM, currentState.bottom}};
        // Visits every item of the four categories, so the old item loses isAttached as the chosen
        // one gains it, and an empty slot clears its whole category. isBuyed is only ever set
        // here: an item taken off stays owned.
        for (const auto& [category, chosen] : slots)
            for (auto& item : *catalogue->listOf(category)) {
                item.isAttached = &item == chosen;
                if (&item == chosen) item.isBuyed = true;
            }
    }
    // The menu's own hero wears the new outfit as soon as it is the saved one.
    if (HeroVisualsController* menuHero = HeroVisualsController::mainMenuInstance.get()) menuHero->equip(false);
    // Has to come after the flags are written, as startUp reads the saved outfit back from the
    // catalogue; earlier, it would bring the old outfit back into both states. The cloud save also
    // follows the flags.
    startUp();
    if (PlayFabManager* backEnd = PlayFabManager::Instance) backEnd->SetUserData();
}

}  // namespace tallowmir
