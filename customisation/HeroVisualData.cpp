/*
 * Keeps the hero catalogue's owned and worn flags in step with their text form in GlobalVars and
 * with the back end's list of purchases. Loading clears the flags, sets them from the strings,
 * re-dresses the menu hero and then raises hasLoaded, which waiting hero models look for. Saving
 * goes the other way, from flags to strings. Both forms identify items by their position in a
 * list, so reordering a catalogue list changes what an existing string means.
 */
#include "customisation/HeroVisualData.h"

#include <algorithm>

#include "customisation/HeroVisualsController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {

// The order head, face, upper, bottom must match lists(), because a key's index here also picks
// the list, the worn position, the owned string and the outfit slot.
constexpr std::array<std::u16string_view, 4> kKeys = {HeroVisualData::HEAD_EQUPED_VAR, HeroVisualData::FACE_EQUPED_VAR,
                                                      HeroVisualData::UPPER_EQUPED_VAR,
                                                      HeroVisualData::BOTTOM_EQUPED_VAR};

std::vector<bool> ownedFlags(const std::vector<HeroAttachableItemsDataClass>& list) {
    std::vector<bool> out;
    for (const auto& item : list) out.push_back(item.isBuyed);
    return out;
}

// Flags are only switched on here, never off, so the caller resets the list first. Lengths may
// differ: with three flags and five items, the last two items stay as they were, and flags beyond
// the list are ignored.
void applyOwned(std::vector<HeroAttachableItemsDataClass>& list, std::u16string_view text) {
    const std::vector<bool> owned = CosmeticStrings::readOwned(text);
    for (size_t k = 0; k < owned.size() && k < list.size(); ++k)
        if (owned[k]) list[k].isBuyed = true;
}

// The first of several items with the same name wins. The pointer leads into the list itself, so
// it must not be kept across a change that moves the items.
HeroAttachableItemsDataClass* findByName(std::vector<HeroAttachableItemsDataClass>& list, std::string_view name) {
    for (auto& item : list)
        if (item.attachableName == name) return &item;
    return nullptr;
}

}  // namespace

void HeroVisualData::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<HeroVisualData>("HeroVisualData")
        .field("headAttachables", &HeroVisualData::headAttachables)
        .field("faces", &HeroVisualData::faces)
        .field("upperClothes", &HeroVisualData::upperClothes)
        .field("bottomClothes", &HeroVisualData::bottomClothes);
}

void HeroVisualData::awake() {
    // A second catalogue returns before dontDestroyOnLoad, so it goes away with its scene and the
    // first one's flags stay in use.
    if (Instance != nullptr) return;
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void HeroVisualData::onDestroy() {
    // The check keeps the destruction of a later, inert catalogue from clearing the pointer to the
    // active one.
    if (Instance == this) Instance = nullptr;
}

std::array<std::vector<HeroAttachableItemsDataClass>*, 4> HeroVisualData::lists() {
    return {&headAttachables, &faces, &upperClothes, &bottomClothes};
}

HeroAttachableItemsDataClass* HeroVisualData::lastWorn(std::vector<HeroAttachableItemsDataClass>& list) {
    HeroAttachableItemsDataClass* worn = nullptr;
    // The loop runs on after a match, so with worn flags at positions 1 and 3 the result is item
    // 3. saveVisualData also lets the later position win.
    for (auto& item : list)
        if (item.isAttached) worn = &item;
    return worn;
}

HeroVisualState HeroVisualData::getEquipedState() {
    return {getEquipedHead(), getEquipedFace(), getEquipedUpper(), getEquipedBottom()};
}

std::vector<HeroAttachableItemsDataClass>* HeroVisualData::listOf(HeroVisualCategoryType category) {
    switch (category) {
        case HeroVisualCategoryType::HEAD: return &headAttachables;
        case HeroVisualCategoryType::FACE: return &faces;
        case HeroVisualCategoryType::UPPER: return &upperClothes;
        case HeroVisualCategoryType::BOTTOM: return &bottomClothes;
        default: return nullptr;
    }
}

HeroAttachableItemsDataClass* HeroVisualData::findFace(std::string_view name) { return findByName(faces, name); }
HeroAttachableItemsDataClass* HeroVisualData::findUpper(std::string_view name) { return findByName(upperClothes, name); }

void HeroVisualData::saveVisualData() {
    std::array<int, 4> worn{};
    std::array<std::u16string, 4> owned;
    const auto all = lists();
    for (size_t l = 0; l < all.size(); ++l) {
        // -1 stands for a list with no item that is both worn and owned. If item 2 is owned and
        // worn and item 4 is a worn preview, 2 is saved, although lastWorn returns item 4.
        worn[l] = -1;
        for (size_t i = 0; i < all[l]->size(); ++i)
            // Only what the player owns is saved as worn, so no preview can reach a save.
            if ((*all[l])[i].isAttached && (*all[l])[i].isBuyed) worn[l] = static_cast<int>(i);
        owned[l] = CosmeticStrings::ownedString(ownedFlags(*all[l]));
    }
    GlobalVars::setHeadAttachablesOwned(owned[0]);
    GlobalVars::faceAttachablesOwned = owned[1];
    GlobalVars::upperClothesAttachablesOwned = owned[2];
    GlobalVars::bottomClothesAttachablesOwned = owned[3];
    GlobalVars::itemsEquipped = CosmeticStrings::equippedString(kKeys, worn);
    Log::warning("equiped: " + platform::engine::toUtf8(GlobalVars::itemsEquipped));
}

void HeroVisualData::loadVisualData() {
    // Lowered before the flags are touched, so that hasLoaded is true only while the flags hold a
    // completed load.
    hasLoaded = false;
    // The strings are the whole truth: nothing stays on from an account loaded earlier in the run.
    resetToOriginalState();
    const auto all = lists();
    // readEquipped is given the list sizes because the positions it returns are used below as
    // indices without another check. A piece without a position leaves its list with nothing worn.
    const std::array<size_t, 4> sizes = {all[0]->size(), all[1]->size(), all[2]->size(), all[3]->size()};
    for (const auto& piece : CosmeticStrings::readEquipped(GlobalVars::itemsEquipped, kKeys, sizes))
        if (piece.position) (*all[piece.key])[*piece.position].isAttached = true;
    applyOwned(headAttachables, GlobalVars::headAttachablesOwned());
    applyOwned(faces, GlobalVars::faceAttachablesOwned);
    applyOwned(upperClothes, GlobalVars::upperClothesAttachablesOwned);
    applyOwned(bottomClothes, GlobalVars::bottomClothesAttachablesOwned);
    // The hero can be dressed before hasLoaded is raised, since equip reads the flags directly. It
    // comes after applyOwned so that the flags are final by then.
    if (HeroVisualsController* menuHero = HeroVisualsController::mainMenuInstance.get()) menuHero->equip(false);
    hasLoaded = true;
}

// The prefix keeps items of the same name in different lists apart: "Star" is "head/Star" among
// the head pieces and "face/Star" among the faces.
std::string HeroVisualData::itemId(HeroVisualCategoryType category, const HeroAttachableItemsDataClass& item) {
    switch (category) {
        case HeroVisualCategoryType::HEAD: return "head/" + item.attachableName;
        case HeroVisualCategoryType::FACE: return "face/" + item.attachableName;
        case HeroVisualCategoryType::UPPER: return "upper/" + item.attachableName;
        case HeroVisualCategoryType::BOTTOM: return "bottom/" + item.attachableName;
        default: return item.attachableName;
    }
}

// Works on the flags alone, so the strings in GlobalVars keep their old content until
// saveVisualData runs, and a later loadVisualData replaces the result. For a priced head piece
// "Cap" flagged as owned, a list without "head/Cap" clears both of its flags; a list with it
// leaves it owned and as worn as before.
void HeroVisualData::applyOwnedItems(const std::vector<std::string>& ids) {
    // NONE must stay out of this list: listOf returns null for it, and the result is dereferenced
    // unchecked.
    for (auto category : {HeroVisualCategoryType::HEAD, HeroVisualCategoryType::FACE, HeroVisualCategoryType::UPPER,
                          HeroVisualCategoryType::BOTTOM})
        for (auto& item : *listOf(category)) {
            // Free items are never bought, so the back end does not list them.
            if (item.attachablePrice <= 0) continue;
            const std::string id = itemId(category, item);
            const bool owned = std::find(ids.begin(), ids.end(), id) != ids.end();
            if (item.isBuyed && !owned) {
                Log::warning("the save claims " + id + ", which the back end never sold: not owned");
                item.isAttached = false;
            }
            item.isBuyed = owned;
        }
    if (HeroVisualsController* menuHero = HeroVisualsController::mainMenuInstance.get()) menuHero->equip(false);
}

void HeroVisualData::resetItem(HeroAttachableItemsDataClass& item) {
    item.isBuyed = false;
    item.isAttached = false;
}

void HeroVisualData::resetToOriginalState() {
    for (auto* list : lists())
        for (auto& item : *list) resetItem(item);
}

// The outfit points into this catalogue's own items, so it must not outlive them. Ownership is not
// looked at, and a slot without a position stays null.
HeroVisualState HeroVisualData::getOpponentState(const std::u16string& equipedItems) {
    HeroVisualState state;
    const auto all = lists();
    const std::array<size_t, 4> sizes = {all[0]->size(), all[1]->size(), all[2]->size(), all[3]->size()};
    std::array<HeroAttachableItemsDataClass**, 4> slots = {&state.head, &state.face, &state.upper, &state.bottom};
    for (const auto& piece : CosmeticStrings::readEquipped(equipedItems, kKeys, sizes))
        if (piece.position) *slots[piece.key] = &(*all[piece.key])[*piece.position];
    return state;
}

}  // namespace tallowmir
