/*
 * Supplies the board's grids for selection: the catalogue's own list, the position of the equipped
 * grid, and the hand-over of a chosen grid to the button controller. Without a BoardUIVisualData
 * the list is null and the position 0; without a controller the choice goes nowhere.
 */
#include "customisation/GridContentChanger.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void GridContentChanger::registerType(platform::engine::ComponentRegistry& registry) {
    registerAs<GridContentChanger>(registry, "GridContentChanger");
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
