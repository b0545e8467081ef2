/*
 * Turns the board theme flags into the save strings and back, and settles them against the back
 * end's list of purchases. loadVisualData resets the lists, reads the strings and sets hasLoaded,
 * which the board page waits for; saveVisualData goes the other way. applyOwnedItems corrects the
 * priced items and has a loaded page show the result. CosmeticStrings does the text work, and both
 * sides rely on the same font, grid, table order.
 */
#include "customisation/BoardUIVisualData.h"

#include <algorithm>

#include "customisation/CustomizationButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

namespace {

// A key's index here is also the index of its list in lists(), because readEquipped hands back
// only that index. Changing one order alone would put a grid's position on a font.
constexpr std::array<std::u16string_view, 3> kKeys = {BoardUIVisualData::FONTS_VAR, BoardUIVisualData::GRIDS_VAR,
                                                      BoardUIVisualData::TABLES_VAR};

}  // namespace

void BoardUIVisualData::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<BoardUIVisualData>("BoardUIVisualData")
        .field("fonts", &BoardUIVisualData::fonts)
        .field("grids", &BoardUIVisualData::grids)
        .field("tables", &BoardUIVisualData::tables);
}

void BoardUIVisualData::awake() {
    // A second catalogue leaves the first in place, so item pointers taken from the first one's
    // lists stay in use.
    if (Instance != nullptr) return;
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void BoardUIVisualData::onDestroy() {
    // A duplicate that never became Instance must not clear it when destroyed.
    if (Instance == this) Instance = nullptr;
}

std::array<std::vector<CustomizationUIDataClass>*, 3> BoardUIVisualData::lists() { return {&fonts, &grids, &tables}; }

int BoardUIVisualData::equippedIndex(const std::vector<CustomizationUIDataClass>& list) {
    // The first item with both flags wins, so one that is equipped but not owned is passed over.
    // An empty list also gives 0, which itemAt then turns into null.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].isAttached && list[i].isBuyed) return static_cast<int>(i);
    return 0;
}

const CustomizationUIDataClass* BoardUIVisualData::itemAt(const std::vector<CustomizationUIDataClass>& list,
                                                          int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

std::string BoardUIVisualData::equipedFontName() {
    const CustomizationUIDataClass* font = Instance ? Instance->equipedFont() : nullptr;
    return font ? font->font : std::string();
}

void BoardUIVisualData::saveVisualData() {
    std::array<int, 3> worn{};
    std::array<std::u16string, 3> owned;
    const auto all = lists();
    for (size_t l = 0; l < all.size(); ++l) {
        // -1 is written as "NOT". With several attached items the last one's position is kept.
        worn[l] = -1;
        std::vector<bool> flags;
        for (size_t i = 0; i < all[l]->size(); ++i) {
            flags.push_back((*all[l])[i].isBuyed);
            if ((*all[l])[i].isAttached) worn[l] = static_cast<int>(i);
        }
        owned[l] = CosmeticStrings::ownedString(flags);
    }
    GlobalVars::fontsOwned = owned[0];
    GlobalVars::gridsOwned = owned[1];
    GlobalVars::tablesOwned = owned[2];
    GlobalVars::uiItemsEquiped = CosmeticStrings::equippedString(kKeys, worn);
}

void BoardUIVisualData::loadVisualData() {
    // The strings are the whole truth: nothing stays on from an account loaded earlier in the run.
    resetToOriginalState();
    const auto all = lists();
    const std::array<size_t, 3> sizes = {all[0]->size(), all[1]->size(), all[2]->size()};
    std::array<size_t, 3> remembered = {0, 0, 0};
    for (const auto& piece : CosmeticStrings::readEquipped(GlobalVars::uiItemsEquiped, kKeys, sizes)) {
        // "NOT" leaves remembered at 0, so the default item stays equipped.
        if (!piece.position) continue;
        (*all[piece.key])[static_cast<size_t>(*piece.position)].isAttached = true;
        remembered[piece.key] = static_cast<size_t>(*piece.position);
    }
    const std::array<const std::u16string*, 3> ownedStrings = {&GlobalVars::fontsOwned, &GlobalVars::gridsOwned,
                                                               &GlobalVars::tablesOwned};
    for (size_t l = 0; l < all.size(); ++l) {
        const std::vector<bool> owned = CosmeticStrings::readOwned(*ownedStrings[l]);
        for (size_t k = 0; k < owned.size() && k < all[l]->size(); ++k) {
            if (!owned[k]) continue;
            auto& item = (*all[l])[k];
            item.isBuyed = true;
            // Takes the default's flag away once another item is remembered. With position 2
            // equipped and items 0 and 2 owned, item 0 loses the flag it got from the reset and
            // item 2 keeps its own. If item 2 is not owned it stays attached but unbought, and
            // equippedIndex falls back to 0.
            if (k != remembered[l]) item.isAttached = false;
        }
    }
    // Lets the page's waitForCatalogue go on, so it must come after the flags are final.
    hasLoaded = true;
}

void BoardUIVisualData::applyOwnedItems(const std::vector<std::string>& ids) {
    const std::pair<std::vector<CustomizationUIDataClass>*, std::string (*)(const CustomizationUIDataClass&)> all[] = {
        {&fonts, &fontId}, {&grids, &gridId}, {&tables, &tableId}};
    for (const auto& [list, idOf] : all) {
        bool equipped = false;
        for (auto& item : *list) {
            if (item.itemPrice > 0) {
                const std::string id = idOf(item);
                const bool owned = std::find(ids.begin(), ids.end(), id) != ids.end();
                if (item.isBuyed && !owned) {
                    platform::engine::Log::warning("the save claims " + id + ", which the back end never sold: not owned");
                    // Cleared together with ownership, so the check below finds nothing equipped
                    // and falls back to the first item.
                    item.isAttached = false;
                }
                item.isBuyed = owned;
            }
            equipped = equipped || (item.isBuyed && item.isAttached);
        }
        if (!equipped && !list->empty()) list->front().isAttached = list->front().isBuyed = true;
    }
    // A page opened before the load is still waiting for hasLoaded and builds its state then; only
    // a loaded one needs a refresh here.
    if (CustomizationButtonController* page = CustomizationButtonController::isntance.get(); page && hasLoaded)
        page->goingToCustomization();
}

void BoardUIVisualData::resetItem(CustomizationUIDataClass& item) {
    item.isBuyed = false;
    item.isAttached = false;
}

void BoardUIVisualData::resetToOriginalState() {
    for (auto* list : lists())
        for (size_t i = 0; i < list->size(); ++i) {
            (*list)[i].isBuyed = i == 0;
            (*list)[i].isAttached = i == 0;
        }
}

UIVisualState BoardUIVisualData::getOpponentState(const std::u16string& opponentData) {
    UIVisualState state;
    const auto all = lists();
    const std::array<size_t, 3> sizes = {all[0]->size(), all[1]->size(), all[2]->size()};
    std::array<CustomizationUIDataClass**, 3> slots = {&state.font, &state.grid, &state.table};
    // The state points into this catalogue's own lists, so it holds only while they are not
    // resized. For a repeated key the last position wins.
    for (const auto& piece : CosmeticStrings::readEquipped(opponentData, kKeys, sizes))
        if (piece.position) *slots[piece.key] = &(*all[piece.key])[static_cast<size_t>(*piece.position)];
    return state;
}

}  // namespace tallowmir
