/*
 * Supplies the catalogue's fonts to the carousel that the base class runs: the live list, the
 * position of the equipped font and the hand-over of a chosen one. Once the previous, current and
 * next positions are set, decorate writes those entries as localized names in their own fonts.
 * Without a BoardUIVisualData the list is null and the equipped position falls back to 0.
 */
#include "customisation/FontsContentChanger.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "frontend/LocalizationDataDictionary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void FontsContentChanger::registerType(platform::engine::ComponentRegistry& registry) {
    registerAs<FontsContentChanger>(registry, "FontsContentChanger")
        .field("previousSample", &FontsContentChanger::previousSample)
        .field("currentSample", &FontsContentChanger::currentSample)
        .field("nextSample", &FontsContentChanger::nextSample);
}

std::vector<CustomizationUIDataClass>* FontsContentChanger::list() const {
    return BoardUIVisualData::Instance ? &BoardUIVisualData::Instance->fonts : nullptr;
}

int FontsContentChanger::equippedIndex() const {
    return BoardUIVisualData::Instance ? BoardUIVisualData::Instance->getEquipedFontIndex() : 0;
}

void FontsContentChanger::report(CustomizationUIDataClass* item) {
    if (customizationButtonController) customizationButtonController->fontSelected(item);
}

// The labels are handled separately, so a missing Text or a position outside the list leaves that
// one label as it was: with two fonts, position 2 is skipped while 0 and 1 are drawn.
void FontsContentChanger::decorate(const std::vector<CustomizationUIDataClass>& items) {
    auto show = [&](const platform::engine::Ref<platform::ui::Text>& label, int at) {
        if (!label || at < 0 || at >= static_cast<int>(items.size())) return;
        const CustomizationUIDataClass& item = items[static_cast<size_t>(at)];
        label->text = LocalizationDataDictionary::GetLocalizedText(item.itemDisplayName);
        // An entry without a font leaves the label in the font it already had.
        if (!item.font.empty()) label->font = item.font;
    };
    show(previousSample, contentPreviousIndex);
    show(currentSample, contentCurrentIndex);
    show(nextSample, contentNextIndex);
    if (nameText && contentCurrentIndex < static_cast<int>(items.size()) && !items[static_cast<size_t>(contentCurrentIndex)].font.empty())
        nameText->font = items[static_cast<size_t>(contentCurrentIndex)].font;
}

}  // namespace tallowmir
