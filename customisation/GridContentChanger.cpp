#include "customisation/GridContentChanger.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void GridContentChanger::registerType(platform::engine::ComponentRegistry& registry) {
    using C = GridContentChanger;
    registry.add<C>("GridContentChanger")
        .field("previous", &C::previous)
        .field("current", &C::current)
        .field("next", &C::next)
        .field("priceTxt", &C::priceTxt)
        .field("nameText", &C::nameText)
        .field("customizationButtonController", &C::customizationButtonController)
        .method("onUpArrowClicked", &C::onUpArrowClicked)
        .method("onDownArrowClicked", &C::onDownArrowClicked);
}

std::vector<CustomizationUIDataClass>* GridContentChanger::list() const {
    return BoardUIVisualData::Instance ? &BoardUIVisualData::Instance->grids : nullptr;
}

int GridContentChanger::equippedIndex() const {
    return BoardUIVisualData::Instance ? BoardUIVisualData::Instance->getEquipedGridIndex() : 0;
}

void GridContentChanger::report(CustomizationUIDataClass* item) {
    if (customizationButtonController) customizationButtonController->gridSelected(item);
}

}  // namespace tallowmir
