/*
 * Drives a carousel that shows one customisation item between its two neighbours. A finger release
 * or apply leads to goTo, which fixes the three indices, fills in pictures, name and price, and
 * then recentres the scroller. The list is fetched anew through list() at each use, and a missing
 * or empty one leaves the display as it was.
 */
#include "customisation/BoardThemeContentChanger.h"

#include "customisation/CustomizationButtonController.h"
#include "frontend/LocalizationDataDictionary.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

namespace {

// Jumps to the other end and is not a modulo: with 5 items, 5 and 7 both give 0, and -1 and -3
// both give 4. An empty list gives 0, which is then not a valid index, so callers must check for
// it.
int wrap(int index, int count) {
    if (count <= 0) return 0;
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

}  // namespace

// Cleared first, so that a repeated call does not add the sprites twice.
void BoardThemeContentChanger::awake() {
    contentSprites.clear();
    if (auto* items = list())
        for (const auto& item : *items) contentSprites.push_back(item.itemSprite);
}

// Points into the list itself, so changes made through the pointer reach the stored item. Null if
// there is no list or it is empty.
CustomizationUIDataClass* BoardThemeContentChanger::currentItem() {
    auto* items = list();
    if (!items || items->empty()) return nullptr;
    return &(*items)[static_cast<size_t>(wrap(contentCurrentIndex, static_cast<int>(items->size())))];
}

void BoardThemeContentChanger::goTo(int index) {
    auto* items = list();
    const int count = items ? static_cast<int>(items->size()) : 0;
    contentCurrentIndex = wrap(index, count);
    // With a single item both neighbours are that same item, index 0.
    contentPreviousIndex = wrap(contentCurrentIndex - 1, count);
    contentNextIndex = wrap(contentCurrentIndex + 1, count);
    CustomizationUIDataClass* item = currentItem();
    if (!item) return;
    auto picture = [&](const platform::engine::Ref<platform::ui::Image>& image, int at) {
        if (image) image->sprite = (*items)[static_cast<size_t>(at)].itemSprite;
    };
    picture(previous, contentPreviousIndex);
    picture(current, contentCurrentIndex);
    picture(next, contentNextIndex);
    if (nameText) nameText->text = LocalizationDataDictionary::GetLocalizedText(item->itemDisplayName);
    decorate(*items);
    if (priceTxt) {
        if (item->isBuyed) {
            priceTxt->text = LocalizationDataDictionary::GetLocalizedText(item->isAttached ? u"EQUIPED" : u"OWNED");
        } else {
            std::u16string price = LocalizationDataDictionary::GetLocalizedText(u"{0} coins");
            const size_t at = price.find(u"{0}");
            // The price takes the place of the three characters of the placeholder. A translation
            // without the placeholder is shown unchanged.
            if (at != std::u16string::npos) price.replace(at, 3, GlobalVars::intToString(item->itemPrice));
            priceTxt->text = price;
        }
    }
    report(item);
    if (snapper) snapper->goToCenter();
}

void BoardThemeContentChanger::onPointerDownEvent(platform::ui::PointerEventData& data) {
    if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) menu->onVerticalScrollerPointerDown(data);
}

void BoardThemeContentChanger::onDragEvent(platform::ui::PointerEventData& data) {
    if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) menu->onVerticalScrollerDrag(data);
}

void BoardThemeContentChanger::onPointerUpEvent(platform::ui::PointerEventData& data) {
    if (snapper && snapper->scroller) {
        const float v = snapper->scroller->verticalNormalizedPosition();
        const float p = snapper->partition;
        // With a partition of 0.5, a position below 0.25 moves on to the next item and one above
        // 0.55 goes back to the previous one.
        if (v < 0.5f * p) goTo(contentCurrentIndex + 1);
        else if (v > 1 - 0.9f * p) goTo(contentCurrentIndex - 1);
        // Not far enough either way: the same item, centred again rather than left halfway.
        else snapper->goToCenter();
    }
    // The menu gets the release in each of these cases, and after the item has changed.
    if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) menu->onVerticalScrollerPointerUp(data);
}

// The first call starts at the equipped item; later calls redraw the item at the present index,
// for example after its state changed.
void BoardThemeContentChanger::apply(bool intial) {
    if (intial) {
        platform::engine::Log::info(startLine());
        contentCurrentIndex = equippedIndex();
    }
    goTo(contentCurrentIndex);
}

}  // namespace tallowmir
