#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "customisation/CosmeticStrings.h"
#include "customisation/HeroAttachableItemsDataClass.h"
#include "customisation/HeroVisualCategoryType.h"
#include "customisation/HeroVisualState.h"
#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The hero cosmetic catalogue of the run: four lists of outfit pieces from the catalogue data, whose owned
// and worn flags are the one truth of what the player owns and wears, and their text form in GlobalVars.
// The first catalogue created becomes Instance and survives scene loads; a later one stays inert.
//
// Scene-data fields: headAttachables, faces, upperClothes, bottomClothes (lists of items). Position 0 of
// faces and upperClothes is the default face and body, named "DefaultFace" and "DefaultBody".
class HeroVisualData : public platform::engine::Behaviour {
public:
    static inline HeroVisualData* Instance = nullptr;

    static constexpr std::u16string_view DELIMITER = CosmeticStrings::DELIMITER;
    static constexpr std::u16string_view OWNED = CosmeticStrings::OWNED;
    static constexpr std::u16string_view NOT_OWNED = CosmeticStrings::NOT_OWNED;
    static constexpr std::u16string_view NOT_EQUIPED = CosmeticStrings::NOT_EQUIPED;
    static constexpr std::u16string_view HEAD_EQUPED_VAR = u"head=";
    static constexpr std::u16string_view FACE_EQUPED_VAR = u"face=";
    static constexpr std::u16string_view UPPER_EQUPED_VAR = u"upper=";
    static constexpr std::u16string_view BOTTOM_EQUPED_VAR = u"bottom=";
    static constexpr std::string_view DEFAULT_FACE = "DefaultFace";
    static constexpr std::string_view DEFAULT_BODY = "DefaultBody";

    std::vector<HeroAttachableItemsDataClass> headAttachables;
    std::vector<HeroAttachableItemsDataClass> faces;
    std::vector<HeroAttachableItemsDataClass> upperClothes;
    std::vector<HeroAttachableItemsDataClass> bottomClothes;
    bool hasLoaded = false;

    void awake() override;
    void onDestroy() override;

    // Writes the four owned-flags strings and GlobalVars::itemsEquipped from the flags.
    void saveVisualData();
    // Replaces the flags with those the five strings of GlobalVars name, then re-dresses the menu hero.
    void loadVisualData();
    // Nothing owned or worn.
    void resetToOriginalState();
    void resetItem(HeroAttachableItemsDataClass& item);
    // The outfit a hero equipped string names, from this catalogue's items; the flags are not touched.
    HeroVisualState getOpponentState(const std::u16string& equipedItems);

    // The last worn item of each list, owned or not.
    HeroAttachableItemsDataClass* getEquipedHead() { return lastWorn(headAttachables); }
    HeroAttachableItemsDataClass* getEquipedFace() { return lastWorn(faces); }
    HeroAttachableItemsDataClass* getEquipedUpper() { return lastWorn(upperClothes); }
    HeroAttachableItemsDataClass* getEquipedBottom() { return lastWorn(bottomClothes); }
    HeroVisualState getEquipedState();

    // The list of a category; none for NONE.
    std::vector<HeroAttachableItemsDataClass>* listOf(HeroVisualCategoryType category);
    // The back end's id of an item: "head/<name>", "face/<name>", "upper/<name>" or "bottom/<name>".
    static std::string itemId(HeroVisualCategoryType category, const HeroAttachableItemsDataClass& item);
    // The back end's record of what was bought is the truth: a priced item is owned exactly when its id is
    // listed, and one that is not comes off the hero. Free items keep their flags.
    void applyOwnedItems(const std::vector<std::string>& ids);
    HeroAttachableItemsDataClass* findFace(std::string_view name);
    HeroAttachableItemsDataClass* findUpper(std::string_view name);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    static HeroAttachableItemsDataClass* lastWorn(std::vector<HeroAttachableItemsDataClass>& list);
    std::array<std::vector<HeroAttachableItemsDataClass>*, 4> lists();
};

}  // namespace tallowmir
