/*
 * Supplies the base carousel with the table list, the equipped index and the receiver of a pick.
 * The catalogue singleton is looked up on each call, so nothing is cached here.
 */
#include "customisation/TablesContentChanger.h"

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomizationButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void TablesContentChanger::registerType(platform::engine::ComponentRegistry& registry) {
    registerAs<TablesContentChanger>(registry, "TablesContentChanger");
}

// Points at the catalogue's own vector, not a copy; null means there is no catalogue, which
// differs from an empty list.
std::vector<CustomizationUIDataClass>* TablesContentChanger::list() const {
    return BoardUIVisualData::Instance ? &BoardUIVisualData::Instance->tables : nullptr;
}

int TablesContentChanger::equippedIndex() const {
    return BoardUIVisualData::Instance ? BoardUIVisualData::Instance->getEquipedTableIndex() : 0;
}

void TablesContentChanger::report(CustomizationUIDataClass* item) {
    if (customizationButtonController) customizationButtonController->tableSelected(item);
}

}  // namespace tallowmir
