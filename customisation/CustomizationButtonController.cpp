/*
 * Runs the board theme page: it holds the saved and the chosen font, grid and table, previews the
 * choice, and lets one button equip or buy it. startUp waits for the loaded catalogue, then
 * generateState takes the saved items and applies the carousels, whose reports come back through
 * the selected methods to refreshButton. A click equips at once, or refreshes the balance, buys
 * and equips on confirmation; both ways end in startUp again. The states hold pointers into the
 * catalogue's lists, which must not be resized meanwhile.
 */
#include "customisation/CustomizationButtonController.h"

#include "backend/PlayFabManager.h"
#include "customisation/BoardUIVisualData.h"
#include "customisation/CosmeticPurchase.h"
#include "customisation/FontsContentChanger.h"
#include "customisation/GridContentChanger.h"
#include "customisation/TablesContentChanger.h"
#include "frontend/LocalizationDataDictionary.h"
#include "menu/MenuCanvasController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;
using platform::engine::Routine;

void CustomizationButtonController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = CustomizationButtonController;
    registry.add<C>("CustomizationButtonController")
        .field("buyButton", &C::buyButton)
        .field("buyText", &C::buyText)
        .field("customizationText", &C::customizationText)
        .field("priceIcon", &C::priceIcon)
        .field("noChangesText", &C::noChangesText)
        .field("fontsChanger", &C::fontsChanger)
        .field("gridsChanger", &C::gridsChanger)
        .field("tablesChanger", &C::tablesChanger)
        .field("loadingPopUp", &C::loadingPopUp)
        .field("boardLetters", &C::boardLetters)
        .field("gridPreview", &C::gridPreview)
        .field("backgroundPreview", &C::backgroundPreview)
        .field("page", &C::page)
        .field("sampleWord", &C::sampleWord)
        .method("onButtonClicked", &C::onButtonClicked)
        .method("goingToCustomization", &C::goingToCustomization)
        .method("menuSwitching", &C::menuSwitching);
}

void CustomizationButtonController::start() {
    // The sample board spells a word of the player's language, one letter a label.
    const std::u16string word = LocalizationDataDictionary::GetLocalizedText(sampleWord);
    // Labels beyond the word's end keep their text, and letters beyond the last label are dropped.
    for (size_t i = 0; i < boardLetters.size() && i < word.size(); ++i)
        if (boardLetters[i]) boardLetters[i]->text = std::u16string(1, word[i]);
    if (!pageListened)
        if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) {
            // Keeps a second run from adding the listener twice.
            pageListened = true;
            Ref<CustomizationButtonController> self(this);
            menu->pageChanged.add(*this, [self](int from, int to) {
                if (!self) return;
                // Entering the page rebuilds it and leaving it drops an unsaved choice; a change
                // from the page to itself does neither.
                if (to == self->page && from != to) self->goingToCustomization();
                if (from == self->page && to != from) self->menuSwitching();
            });
        }
    startUp();
}

void CustomizationButtonController::onDestroy() {
    if (isntance.get() == this) isntance.reset();
    // The login event is static and outlives this page, so its listener has to go with it.
    PlayFabManager::PlayFabHasBeenLoggedInEvent.remove(*this);
}

// Serves the first start, each later login, and the return from an equip or a failed purchase. The
// flag keeps the login listener single across these runs.
void CustomizationButtonController::startUp() {
    if (!isLoginEventRegistered) {
        isLoginEventRegistered = true;
        Ref<CustomizationButtonController> self(this);
        PlayFabManager::PlayFabHasBeenLoggedInEvent.add(*this, [self] {
            if (self) self->startUp();
        });
    }
    // Ends a wait still running from an earlier call, so generateState is not run twice for one
    // load.
    stopAllRoutines();
    startRoutine(waitForCatalogue());
    if (!isntance) isntance = this;
    if (PlayFabManager* backEnd = PlayFabManager::Instance; backEnd && PlayFabManager::playFabIsLoggedIn())
        backEnd->updateCurrency();
}

Routine CustomizationButtonController::waitForCatalogue() {
    // Waits for both, since the catalogue may not exist yet, or may exist with its flags not yet
    // read.
    co_await waitUntil([] { return BoardUIVisualData::Instance && BoardUIVisualData::Instance->hasLoaded; });
    generateState();
}

void CustomizationButtonController::generateState() {
    // The loading pop-up of a confirmed purchase goes away here, once startUp has come round.
    if (loadingInst) loadingInst->destroy();
    loadingInst.reset();
    BoardUIVisualData* catalogue = BoardUIVisualData::Instance;
    if (!catalogue) return;
    // Finds the item both owned and equipped, the last one if several are, or null if none is.
    auto saved = [](std::vector<CustomizationUIDataClass>& list) -> CustomizationUIDataClass* {
        CustomizationUIDataClass* found = nullptr;
        for (auto& item : list)
            if (item.isBuyed && item.isAttached) found = &item;
        return found;
    };
    originalState = {saved(catalogue->fonts), saved(catalogue->grids), saved(catalogue->tables)};
    // Both states are set before the carousels are applied: their reports run refreshButton, which
    // compares the two and would otherwise judge against an old saved theme.
    currentState = originalState;
    if (gridsChanger) gridsChanger->applyGrids(true);
    if (tablesChanger) tablesChanger->applyTables(true);
    if (fontsChanger) fontsChanger->applyFonts(true);
    refreshButton();
}

void CustomizationButtonController::fontSelected(CustomizationUIDataClass* item) {
    currentState.font = item;
    refreshButton();
}

void CustomizationButtonController::gridSelected(CustomizationUIDataClass* item) {
    currentState.grid = item;
    refreshButton();
}

void CustomizationButtonController::tableSelected(CustomizationUIDataClass* item) {
    currentState.table = item;
    refreshButton();
}

void CustomizationButtonController::refreshButton() {
    // The preview changes only when a full set is chosen; until then it keeps what it showed.
    if (currentState.font && currentState.grid && currentState.table) {
        for (const auto& letter : boardLetters)
            if (letter) letter->font = currentState.font->font;
        if (gridPreview) gridPreview->sprite = currentState.grid->gridShopPreview;
        if (backgroundPreview) backgroundPreview->sprite = currentState.table->backgroundTexture;
    }
    if (buyButton) buyButton->interactable = InternetCheckController::isInternetConnected;
    // Reset first, so the early return below leaves a button that may be interactable but does
    // nothing.
    buttonAction = ButtonAction::None;
    auto show = [](const Ref<platform::engine::GameObject>& object, bool shown) {
        if (object) object->setActive(shown);
    };
    if (currentState == originalState) {
        show(buyText, false);
        show(priceIcon, false);
        if (customizationText) customizationText->gameObject().setActive(false);
        showNoChangesText(NO_CHANGE_TEXT);
        return;
    }
    // Only items not yet owned count. An owned font with a grid at 100 and a table at 50, both
    // unowned, gives 150 and a purchase; a changed choice of owned items gives 0 and a plain
    // equip.
    price = 0;
    for (const CustomizationUIDataClass* item : {currentState.font, currentState.grid, currentState.table})
        if (item && !item->isBuyed) price += item->itemPrice;
    show(noChangesText, false);
    if (customizationText) customizationText->gameObject().setActive(true);
    // An unowned free item also lands here, and equipCurrent then marks it owned.
    if (price <= 0) {
        show(buyText, false);
        show(priceIcon, false);
        if (customizationText) customizationText->text = LocalizationDataDictionary::GetLocalizedText(EQUIP_TEXT);
        buttonAction = ButtonAction::Equip;
        return;
    }
    show(buyText, true);
    show(priceIcon, true);
    if (customizationText) customizationText->text = GlobalVars::intToString(price);
    buttonAction = ButtonAction::Buy;
}

void CustomizationButtonController::onButtonClicked() {
    switch (buttonAction) {
        case ButtonAction::None: return;
        case ButtonAction::Equip:
            // Stays off until startUp reaches refreshButton again, so a second click cannot repeat
            // the action.
            if (buyButton) buyButton->interactable = false;
            equipCurrent();
            return;
        case ButtonAction::Buy: {
            if (!loadingPopUp.empty()) loadingInst = engine().instantiate(loadingPopUp);
            if (buyButton) buyButton->interactable = false;
            PlayFabManager* backEnd = PlayFabManager::Instance;
            if (!backEnd) {
                purchaseFailed();
                return;
            }
            Ref<CustomizationButtonController> self(this);
            // The balance is refreshed before buy() compares it with the price, as the stored one
            // may be out of date.
            backEnd->updateCurrency([self] {
                if (self) self->buy();
            });
            return;
        }
    }
}

// Uses the same ownership test as the sum in refreshButton, so the ids match the price shown. An
// unowned free item is listed too, adding nothing to the price.
std::vector<std::string> CustomizationButtonController::itemsToBuy() const {
    std::vector<std::string> ids;
    if (currentState.font && !currentState.font->isBuyed) ids.push_back(BoardUIVisualData::fontId(*currentState.font));
    if (currentState.grid && !currentState.grid->isBuyed) ids.push_back(BoardUIVisualData::gridId(*currentState.grid));
    if (currentState.table && !currentState.table->isBuyed) ids.push_back(BoardUIVisualData::tableId(*currentState.table));
    return ids;
}

void CustomizationButtonController::buy() {
    // Having exactly the price is enough: 150 coins buy a choice of 150, 149 do not.
    if (GlobalVars::goldCoins < price) {
        coinsShort();
        return;
    }
    Ref<CustomizationButtonController> self(this);
    // Equipped only once the back end confirmed the debit; a refusal shows the saved theme again.
    CosmeticPurchase::buy(
        price, itemsToBuy(),
        [self] {
            if (self) self->equipCurrent();
        },
        [self] {
            if (self) self->purchaseFailed();
        });
}

// Unlike purchaseFailed, this leaves currentState and buttonAction alone, so the next click starts
// the same purchase again with a fresh balance.
void CustomizationButtonController::coinsShort() {
    if (loadingInst) loadingInst->destroy();
    loadingInst.reset();
    // The choice stays for another try; the button tells why nothing was bought.
    if (buyButton) buyButton->interactable = InternetCheckController::isInternetConnected;
    if (buyText) buyText->setActive(false);
    if (priceIcon) priceIcon->setActive(false);
    if (customizationText) customizationText->gameObject().setActive(false);
    showNoChangesText(NOT_ENOUGH_COINS_TEXT);
}

// One label serves both messages, "no change" and "not enough coins"; the text passed is a
// localization key.
void CustomizationButtonController::showNoChangesText(const char16_t* text) {
    if (!noChangesText) return;
    noChangesText->setActive(true);
    if (auto* label = noChangesText->getComponent<platform::ui::Text>()) label->text = LocalizationDataDictionary::GetLocalizedText(text);
}

void CustomizationButtonController::purchaseFailed() {
    if (loadingInst) loadingInst->destroy();
    loadingInst.reset();
    // Rebuilds both states from the saved flags, which drops the choice.
    startUp();
}

void CustomizationButtonController::equipCurrent() {
    BoardUIVisualData* catalogue = BoardUIVisualData::Instance;
    if (catalogue) {
        const std::pair<std::vector<CustomizationUIDataClass>*, CustomizationUIDataClass*> lists[] = {
            {&catalogue->fonts, currentState.font}, {&catalogue->grids, currentState.grid}, {&catalogue->tables, currentState.table}};
        for (const auto& [list, chosen] : lists)
            for (auto& item : *list) {
                // Comparing addresses leaves one item of the list equipped. With nothing chosen no
                // address matches, and the whole list loses the flag.
                item.isAttached = &item == chosen;
                if (&item == chosen) item.isBuyed = true;
            }
    }
    if (PlayFabManager* backEnd = PlayFabManager::Instance) backEnd->SetUserData();
    // The flags are changed by now, so generateState reads the choice as the saved theme and the
    // button shows no change.
    startUp();
}

void CustomizationButtonController::menuSwitching() {
    BoardUIVisualData* catalogue = BoardUIVisualData::Instance;
    if (!catalogue) return;
    // Only the saved item keeps its flag; the carousel goes back to it.
    auto restore = [](std::vector<CustomizationUIDataClass>& list, CustomizationUIDataClass* saved, CustomizationUIDataClass* chosen,
                      BoardThemeContentChanger* changer) {
        // Skips a list whose choice is the saved item, leaving its flags and carousel untouched.
        if (saved == chosen) return;
        for (auto& item : list) item.isAttached = &item == saved;
        // The subtraction turns the pointer into a position, which works because saved points into
        // this same list. The move's report then sets currentState back to the saved item.
        if (changer && saved) changer->goTo(static_cast<int>(saved - list.data()));
    };
    restore(catalogue->fonts, originalState.font, currentState.font, fontsChanger.get());
    restore(catalogue->grids, originalState.grid, currentState.grid, gridsChanger.get());
    restore(catalogue->tables, originalState.table, currentState.table, tablesChanger.get());
}

}  // namespace tallowmir
