#include "customisation/FontsContentChanger.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void FontsContentChanger::registerType(platform::engine::ComponentRegistry& registry) {
    registerAs<FontsContentChanger>(registry, "FontsContentChanger");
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

void FontsContentChanger::decorateName(const CustomizationUIDataClass& item) {
    if (nameText && !item.font.empty()) nameText->font = item.font;
}

}  // namespace tallowmir
