/*
 * Gives the catalogue tests short item lists with predictable names and prices, and the means to
 * write and read the scrambled strings that hold owned and equipped items. A test clears the
 * strings, fills a catalogue, builds input with T() or lets the catalogue save, and reads the
 * result with decoded(). The strings are globals, so whatever a test leaves in them is seen by the
 * next one.
 */
#pragma once

#include <string>
#include <vector>

#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "startup/KriptiraneShort.h"

namespace tallowmir::cataloguetest {

// Small catalogues, built in code, and the nine stored strings cleared around each test.
inline HeroAttachableItemsDataClass heroItem(const std::string& name, int price = 100) {
    HeroAttachableItemsDataClass item;
    item.attachableName = name;
    item.attachablePrice = price;
    item.attachableTexture = "tex/" + name;
    return item;
}

inline void fillHero(HeroVisualData& hero) {
    // Heads and bottoms have no free item, while faces and upper clothes begin with one at price
    // 0, so the tests can tell free items from paid ones. Assigning the lists again invalidates
    // pointers to earlier items.
    hero.headAttachables = {heroItem("Hat0"), heroItem("Hat1"), heroItem("Hat2")};
    hero.faces = {heroItem("DefaultFace", 0), heroItem("Face1"), heroItem("Face2"), heroItem("Face3"), heroItem("Face4")};
    hero.upperClothes = {heroItem("DefaultBody", 0), heroItem("Shirt1"), heroItem("Shirt2")};
    hero.bottomClothes = {heroItem("Jeans"), heroItem("Shorts")};
}

inline CustomizationUIDataClass boardItem(const std::string& name, int price) {
    CustomizationUIDataClass item;
    item.itemName = name;
    item.itemPrice = price;
    item.font = "font/" + name;
    item.backgroundTexture = "table/" + name;
    item.gridTexture = "grid/" + name;
    return item;
}

inline void fillBoard(BoardUIVisualData& board) {
    board.fonts = {boardItem("F0", 0), boardItem("F1", 100), boardItem("F2", 200), boardItem("F3", 300)};
    board.grids = {boardItem("G0", 0), boardItem("G1", 300)};
    board.tables = {boardItem("T0", 0), boardItem("T1", 500), boardItem("T2", 700)};
    // Must come after the lists are filled, because it marks the first item of each as owned and
    // equipped. fillHero has no such call, so a filled hero wears nothing.
    board.resetToOriginalState();
}

inline void clearStoredStrings() {
    GlobalVars::setHeadAttachablesOwned(u"");
    GlobalVars::faceAttachablesOwned.clear();
    GlobalVars::upperClothesAttachablesOwned.clear();
    GlobalVars::bottomClothesAttachablesOwned.clear();
    GlobalVars::itemsEquipped.clear();
    GlobalVars::fontsOwned.clear();
    GlobalVars::gridsOwned.clear();
    GlobalVars::tablesOwned.clear();
    GlobalVars::uiItemsEquiped.clear();
}

// Scrambling the same value twice can give different text, so tests compare decoded values and not
// the stored strings.
inline std::u16string T(std::u16string_view value) { return KriptiraneShort::kriptirai(value); }

// The values of a stored string, unscrambled, each key kept in front: "head=NOT|face=2" style.
inline std::string decoded(std::u16string_view stored) {
    std::string out;
    for (std::u16string_view piece : CosmeticStrings::pieces(stored)) {
        if (!out.empty()) out += "|";
        // Only the value after the equals sign is scrambled. For "face=" + T(u"2") the key is
        // copied as it stands and the result is "face=2"; a piece of an owned list has no key and
        // is unscrambled whole.
        const size_t equals = piece.find(u'=');
        if (equals != std::u16string_view::npos) {
            out += platform::engine::toUtf8(std::u16string(piece.substr(0, equals + 1)));
            piece = piece.substr(equals + 1);
        }
        out += platform::engine::toUtf8(KriptiraneShort::dekriptirai(piece));
    }
    return out;
}

}  // namespace tallowmir::cataloguetest
