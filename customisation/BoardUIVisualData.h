#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "customisation/CosmeticStrings.h"
#include "customisation/CustomizationUIDataClass.h"
#include "customisation/UIVisualState.h"
#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The board theme catalogue of the run: letter fonts, grids and table backgrounds from the catalogue data,
// with their owned and equipped flags and their text form in GlobalVars. Position 0 of each list is the
// default theme. The first catalogue created becomes Instance and survives scene loads.
//
// Scene-data fields: fonts, grids, tables (lists of items).
class BoardUIVisualData : public platform::engine::Behaviour {
public:
    static inline BoardUIVisualData* Instance = nullptr;

    static constexpr std::u16string_view DELIMITER = CosmeticStrings::DELIMITER;
    static constexpr std::u16string_view OWNED = CosmeticStrings::OWNED;
    static constexpr std::u16string_view NOT_OWNED = CosmeticStrings::NOT_OWNED;
    static constexpr std::u16string_view NOT_EQUIPED = CosmeticStrings::NOT_EQUIPED;
    static constexpr std::u16string_view FONTS_VAR = u"font=";
    static constexpr std::u16string_view GRIDS_VAR = u"grid=";
    static constexpr std::u16string_view TABLES_VAR = u"table=";

    std::vector<CustomizationUIDataClass> fonts;
    std::vector<CustomizationUIDataClass> grids;
    std::vector<CustomizationUIDataClass> tables;
    bool hasLoaded = false;

    void awake() override;
    void onDestroy() override;

    // Writes fontsOwned, gridsOwned, tablesOwned and uiItemsEquiped from the flags.
    void saveVisualData();
    // Replaces the flags with the four board strings': the named owned item of each list is equipped.
    void loadVisualData();
    // Item 0 of each list owned and equipped, every other item neither.
    void resetToOriginalState();
    void resetItem(CustomizationUIDataClass& item);
    UIVisualState getOpponentState(const std::u16string& opponentData);

    // The position of the item both equipped and owned; 0 when none is.
    int getEquipedFontIndex() const { return equippedIndex(fonts); }
    int getEquipedGridIndex() const { return equippedIndex(grids); }
    int getEquipedTableIndex() const { return equippedIndex(tables); }
    // The items at those positions; none only for an empty list.
    const CustomizationUIDataClass* equipedFont() const { return itemAt(fonts, getEquipedFontIndex()); }
    const CustomizationUIDataClass* equipedGrid() const { return itemAt(grids, getEquipedGridIndex()); }
    const CustomizationUIDataClass* equipedTable() const { return itemAt(tables, getEquipedTableIndex()); }

    // The back end's ids: "font/<itemName>", "grid/<itemName>", "table/<itemName>".
    static std::string fontId(const CustomizationUIDataClass& item) { return "font/" + item.itemName; }
    static std::string gridId(const CustomizationUIDataClass& item) { return "grid/" + item.itemName; }
    static std::string tableId(const CustomizationUIDataClass& item) { return "table/" + item.itemName; }
    // The back end's record of what was bought is the truth: a priced item is owned exactly when its id is
    // listed; a list whose equipped item is not goes back to its free first item. Free items keep their flags.
    void applyOwnedItems(const std::vector<std::string>& ids);

    // The equipped letter font of the run's catalogue; empty (the text's own font) without a catalogue.
    static std::string equipedFontName();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    static int equippedIndex(const std::vector<CustomizationUIDataClass>& list);
    static const CustomizationUIDataClass* itemAt(const std::vector<CustomizationUIDataClass>& list, int index);
    std::array<std::vector<CustomizationUIDataClass>*, 3> lists();
};

}  // namespace tallowmir
