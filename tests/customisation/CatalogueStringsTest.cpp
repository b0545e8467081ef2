/*
 * Checks how the hero and board catalogues turn their owned and equipped flags into stored strings
 * and back, how they read an opponent's string, and how the back end's item ids correct the flags.
 * Owned strings hold one flag per item in list order, while equipped strings hold a key and a list
 * position for each kind of item. Loading and saving go through GlobalVars, so most tests set a
 * global, load, and look at the flags. The tests at the end use no fixture and build their own
 * catalogues.
 */
#include <gtest/gtest.h>

#include "tests/customisation/CatalogueFixture.h"

namespace tallowmir {
namespace {

using namespace cataloguetest;

class CatalogueStrings : public ::testing::Test {
protected:
    void SetUp() override {
        clearStoredStrings();
        fillHero(hero);
        fillBoard(board);
    }
    // The strings are globals and outlive the fixture, so they are emptied again for whichever
    // test runs next.
    void TearDown() override { clearStoredStrings(); }

    // Subtracting the start of the list is only valid because the getters return pointers into
    // that same list. Null, meaning nothing worn, becomes -1.
    int position(const std::vector<HeroAttachableItemsDataClass>& list, const HeroAttachableItemsDataClass* item) {
        return item ? static_cast<int>(item - list.data()) : -1;
    }
    // The order is head, face, upper, bottom, and the expected lists in the tests below follow it.
    std::vector<int> worn() {
        return {position(hero.headAttachables, hero.getEquipedHead()), position(hero.faces, hero.getEquipedFace()),
                position(hero.upperClothes, hero.getEquipedUpper()),
                position(hero.bottomClothes, hero.getEquipedBottom())};
    }
    std::vector<bool> owned(const std::vector<HeroAttachableItemsDataClass>& list) {
        std::vector<bool> out;
        for (const auto& item : list) out.push_back(item.isBuyed);
        return out;
    }

    HeroVisualData hero;
    BoardUIVisualData board;
};

// Strings as an earlier client stored them, with fixed tokens: they must keep reading the same.
TEST_F(CatalogueStrings, StoredGoldenStringsLoadAndSaveBackToTheSameValues) {
    // Literal tokens are used instead of T(), because a round trip through T() would still pass if
    // scrambling and unscrambling changed together, while strings already stored would become
    // unreadable.
    GlobalVars::itemsEquipped = u"head=h0bZdJsY4Y|*|face=6T8C|*|upper=h0bZdJsY4Y|*|bottom=QH6s";
    GlobalVars::faceAttachablesOwned = u"q~~pWXiqmimdE|*|3dTLZcc68t9ycG2q|*|q~~pWXiqmimdE|*|";
    GlobalVars::setHeadAttachablesOwned(u"3dTLZcc68t9ycG2q|*|jObVvtnPSYhCL|*|");  // "false", "True"
    GlobalVars::bottomClothesAttachablesOwned = u"q~~pWXiqmimdE|*|";
    hero.loadVisualData();

    EXPECT_TRUE(hero.hasLoaded);
    EXPECT_EQ(worn(), (std::vector<int>{-1, 2, -1, 0}));
    // Three flags are stored for five faces; the last two have none and count as not owned.
    EXPECT_EQ(owned(hero.faces), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(owned(hero.headAttachables), (std::vector<bool>{false, false, false})) << "\"True\" is not \"true\"";
    EXPECT_EQ(owned(hero.bottomClothes), (std::vector<bool>{true, false}));

    hero.saveVisualData();
    EXPECT_EQ(decoded(GlobalVars::itemsEquipped), "head=NOT|face=2|upper=NOT|bottom=0");
    EXPECT_EQ(decoded(GlobalVars::faceAttachablesOwned), "true|false|true|false|false");
    EXPECT_EQ(decoded(GlobalVars::headAttachablesOwned()), "false|false|false");
    // The two formats end differently: an owned list has a delimiter after each flag, an equipped
    // string only between its pieces.
    EXPECT_TRUE(GlobalVars::faceAttachablesOwned.ends_with(u"|*|"));
    EXPECT_FALSE(GlobalVars::itemsEquipped.ends_with(u"|*|"));
}

TEST_F(CatalogueStrings, ResetCataloguesSaveTheirDefaults) {
    hero.faces[2].isBuyed = hero.faces[2].isAttached = true;
    hero.resetToOriginalState();
    hero.saveVisualData();
    EXPECT_EQ(decoded(GlobalVars::itemsEquipped), "head=NOT|face=NOT|upper=NOT|bottom=NOT");
    EXPECT_EQ(decoded(GlobalVars::headAttachablesOwned()), "false|false|false");
    // After a reset the hero owns nothing, not even the free item at the front of the list. The
    // board differs: its reset owns and equips the first item of each list.
    EXPECT_EQ(decoded(GlobalVars::upperClothesAttachablesOwned), "false|false|false");

    board.saveVisualData();
    EXPECT_EQ(decoded(GlobalVars::uiItemsEquiped), "font=0|grid=0|table=0");
    EXPECT_EQ(decoded(GlobalVars::fontsOwned), "true|false|false|false");
    EXPECT_EQ(decoded(GlobalVars::tablesOwned), "true|false|false");
    EXPECT_TRUE(GlobalVars::tablesOwned.ends_with(u"|*|"));

    hero.headAttachables.clear();
    // The earlier save left three flags in the head string, so this also shows that an empty list
    // overwrites the old value and does not skip it.
    hero.saveVisualData();
    EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"") << "an empty list gives an empty string";
}

TEST_F(CatalogueStrings, TwoSavesOfTheSameFlagsDifferButLoadAlike) {
    // Both flags are needed, since an item that is worn but not owned is saved as NOT.
    hero.faces[3].isBuyed = hero.faces[3].isAttached = true;
    hero.headAttachables[1].isBuyed = true;
    hero.saveVisualData();
    const std::u16string firstEquipped = GlobalVars::itemsEquipped;
    const std::u16string firstHeads = GlobalVars::headAttachablesOwned();
    hero.saveVisualData();
    // Nothing in the hero changed between the two saves, so the difference comes from the
    // scrambling alone.
    EXPECT_NE(GlobalVars::itemsEquipped, firstEquipped);
    EXPECT_NE(GlobalVars::headAttachablesOwned(), firstHeads);

    // A second catalogue without any flags of its own shows that everything found below came from
    // the strings.
    HeroVisualData other;
    fillHero(other);
    other.loadVisualData();
    EXPECT_TRUE(other.faces[3].isAttached && other.faces[3].isBuyed);
    EXPECT_TRUE(other.headAttachables[1].isBuyed);
    // The hat was bought but not put on, and loading keeps these two apart.
    EXPECT_EQ(other.getEquipedHead(), nullptr);
}

TEST_F(CatalogueStrings, EquippedStringPiecesAreReadByKeyAndBadOnesSkipped) {
    struct Case {
        const char* what;
        std::u16string equipped;
        std::vector<int> worn;
    };
    // Each row gives the stored string and the expected positions in worn() order. Position 3
    // misses the head list, which ends at 2, while 4 is the last of the five faces. Position "01"
    // is refused and not read as 1, so a number must be written in its plain form.
    const Case cases[] = {
        {"keys in another order", u"bottom=" + T(u"1") + u"|*|face=" + T(u"2") + u"|*|head=" + T(u"0") +
                                      u"|*|upper=" + T(u"NOT"),
         {0, 2, -1, 1}},
        {"a piece with no known key is skipped", u"hat=" + T(u"1") + u"|*|face=" + T(u"1") + u"|*|" + T(u"2"),
         {-1, 1, -1, -1}},
        {"a position outside its list", u"head=" + T(u"3") + u"|*|face=" + T(u"4"), {-1, 4, -1, -1}},
        {"not a decimal position", u"head=" + T(u"-1") + u"|*|face=" + T(u"01") + u"|*|upper=" + T(u"x"),
         {-1, -1, -1, -1}},
        {"a value that does not unscramble", u"face=|||", {-1, -1, -1, -1}},
        {"a repeated key wears both; the later in list order shows", u"face=" + T(u"3") + u"|*|face=" + T(u"1"),
         {-1, 3, -1, -1}},
        {"empty pieces between delimiters", u"|*||*|head=" + T(u"2") + u"|*||*|", {2, -1, -1, -1}},
        {"nothing", u"", {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        // One hero serves all rows, so it is reset first; an outfit left over from the row before
        // could otherwise make a row pass.
        hero.resetToOriginalState();
        GlobalVars::itemsEquipped = c.equipped;
        hero.loadVisualData();
        EXPECT_EQ(worn(), c.worn) << c.what;
        EXPECT_TRUE(hero.hasLoaded) << c.what;
    }
}

TEST_F(CatalogueStrings, OwnedStringLongerOrShorterThanItsList) {
    // Three flags meet two items here, so the third is ignored. In the next string one flag meets
    // five faces, and the other four become not owned.
    GlobalVars::bottomClothesAttachablesOwned = T(u"false") + u"|*|" + T(u"true") + u"|*|" + T(u"true") + u"|*|";
    GlobalVars::faceAttachablesOwned = T(u"true") + u"|*|";
    hero.loadVisualData();
    EXPECT_EQ(owned(hero.bottomClothes), (std::vector<bool>{false, true}));
    EXPECT_EQ(owned(hero.faces), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(CatalogueStrings, BoardLoadEquipsTheNamedOwnedItemOnly) {
    struct Case {
        const char* what;
        std::u16string equipped;
        std::u16string fontsOwned;
        int fontIndex;
        std::vector<bool> fontsEquipped;
    };
    // Flags for the four fonts in list order: F0 and F3 are owned, F1 and F2 are not.
    const std::u16string own0and3 = T(u"true") + u"|*|" + T(u"false") + u"|*|" + T(u"false") + u"|*|" + T(u"true") + u"|*|";
    // The index and the flags are checked apart because they can disagree. In the second row font
    // 2 carries the equipped flag but is not owned, so the index falls back to 0. A string that
    // names no font leaves the default F0 equipped.
    const Case cases[] = {
        {"named and owned", u"font=" + T(u"3") + u"|*|grid=" + T(u"0") + u"|*|table=" + T(u"0"), own0and3, 3,
         {false, false, false, true}},
        {"named but not owned", u"font=" + T(u"2"), own0and3, 0, {false, false, true, false}},
        {"NOT keeps the default", u"font=" + T(u"NOT"), own0and3, 0, {true, false, false, false}},
        {"no strings at all", u"", u"", 0, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        board.resetToOriginalState();
        GlobalVars::uiItemsEquiped = c.equipped;
        GlobalVars::fontsOwned = c.fontsOwned;
        board.loadVisualData();
        EXPECT_EQ(board.getEquipedFontIndex(), c.fontIndex) << c.what;
        std::vector<bool> equipped;
        for (const auto& font : board.fonts) equipped.push_back(font.isAttached);
        EXPECT_EQ(equipped, c.fontsEquipped) << c.what;
        EXPECT_TRUE(board.hasLoaded);
    }
}

// Signing in to another account in the same run must not leave the first account's items on.
TEST_F(CatalogueStrings, ALoadReplacesTheFlagsOfAnAccountLoadedEarlier) {
    GlobalVars::itemsEquipped = u"head=" + T(u"1") + u"|*|face=" + T(u"2") + u"|*|upper=" + T(u"NOT") + u"|*|bottom=" + T(u"1");
    GlobalVars::setHeadAttachablesOwned(T(u"false") + u"|*|" + T(u"true") + u"|*|");
    GlobalVars::uiItemsEquiped = u"font=" + T(u"3") + u"|*|grid=" + T(u"1") + u"|*|table=" + T(u"2");
    GlobalVars::fontsOwned = T(u"true") + u"|*|" + T(u"false") + u"|*|" + T(u"false") + u"|*|" + T(u"true") + u"|*|";
    GlobalVars::gridsOwned = T(u"true") + u"|*|" + T(u"true") + u"|*|";
    hero.loadVisualData();
    board.loadVisualData();
    // Face 2 and bottom 1 are worn although no owned strings were stored for them: the hero takes
    // the equipped string as it stands, unlike the board's font index, which also asks for
    // ownership.
    ASSERT_EQ(worn(), (std::vector<int>{1, 2, -1, 1}));
    ASSERT_EQ(board.getEquipedFontIndex(), 3);

    // The second account has an empty save but for one owned face that it wears.
    clearStoredStrings();
    GlobalVars::itemsEquipped = u"head=" + T(u"NOT") + u"|*|face=" + T(u"4") + u"|*|upper=" + T(u"NOT") + u"|*|bottom=" + T(u"NOT");
    GlobalVars::faceAttachablesOwned = T(u"false") + u"|*|" + T(u"false") + u"|*|" + T(u"false") + u"|*|" +
                                       T(u"false") + u"|*|" + T(u"true") + u"|*|";
    hero.loadVisualData();
    board.loadVisualData();
    EXPECT_EQ(worn(), (std::vector<int>{-1, 4, -1, -1}));
    EXPECT_EQ(owned(hero.headAttachables), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(board.getEquipedFontIndex(), 0);
    EXPECT_EQ(board.getEquipedGridIndex(), 0);
    // The index alone would not prove the point, as it is 0 whenever the equipped font is the
    // first; the old ownership flags have to be gone too.
    EXPECT_FALSE(board.fonts[3].isBuyed);
    EXPECT_FALSE(board.grids[1].isBuyed);
}

TEST_F(CatalogueStrings, OpponentStringsAreReadWithoutTouchingTheFlags) {
    // Gives the local player a face other than the opponent's, so that a read which changed the
    // flags would be noticed below.
    hero.faces[1].isAttached = true;
    const HeroVisualState opponent = hero.getOpponentState(u"head=" + T(u"2") + u"|*|face=" + T(u"3") +
                                                           u"|*|upper=" + T(u"NOT") + u"|*|junk=" + T(u"1"));
    // The result points into the local catalogue's own lists, so it is good only while those lists
    // stay unchanged. No item is owned here, so the opponent's outfit is found without regard to
    // local ownership.
    EXPECT_EQ(opponent.head, &hero.headAttachables[2]);
    EXPECT_EQ(opponent.face, &hero.faces[3]);
    EXPECT_EQ(opponent.upper, nullptr);
    EXPECT_EQ(opponent.bottom, nullptr);
    EXPECT_EQ(hero.getEquipedFace(), &hero.faces[1]);
    EXPECT_EQ(opponent.toString(), "head = Hat2 ++++ face = Face3 ++++ upper = (none) ++++ bottom = (none)");

    // This string is never loaded. It names font 1 so that a read of the local string instead of
    // the argument would give the wrong font.
    GlobalVars::uiItemsEquiped = u"font=" + T(u"1");
    const UIVisualState theirs = board.getOpponentState(u"font=" + T(u"2") + u"|*|grid=" + T(u"9"));
    EXPECT_EQ(theirs.font, &board.fonts[2]) << "the string given, not the local one";
    // The board has two grids, so position 9 matches none. The opponent gets null and not the
    // default grid.
    EXPECT_EQ(theirs.grid, nullptr);
    EXPECT_EQ(board.getEquipedFontIndex(), 0);
}

}  // namespace
}  // namespace tallowmir

namespace tallowmir {
namespace {

using namespace cataloguetest;

// Without the fixture nothing clears the global strings, so the test does it at the start and at
// the end.
TEST(CataloguePreview, AWornItemNotOwnedNeverReachesTheSavedOutfit) {
    clearStoredStrings();
    HeroVisualData hero;
    fillHero(hero);
    // A face that is both owned and worn is the counterpart: it must be saved in the same string
    // from which the hat is left out.
    hero.faces[2].isBuyed = hero.faces[2].isAttached = true;
    hero.headAttachables[1].isAttached = true;  // worn on a preview, never bought
    hero.saveVisualData();
    EXPECT_EQ(decoded(GlobalVars::itemsEquipped), "head=NOT|face=2|upper=NOT|bottom=NOT");
    clearStoredStrings();
}

TEST(CatalogueOwnership, TheBackEndsItemsAreMarkedOwnedByTheirIdsAndNothingElseThatCosts) {
    HeroVisualData hero;
    fillHero(hero);
    BoardUIVisualData board;
    fillBoard(board);
    // What a save claimed: a worn hat and an equipped grid the back end never sold, and the free default face.
    hero.headAttachables[0].isBuyed = hero.headAttachables[0].isAttached = true;
    hero.faces[0].isBuyed = true;
    board.grids[1].isBuyed = board.grids[1].isAttached = true;
    // With the free grid taken off, the paid one is the only grid equipped, so losing it would
    // leave the board with none.
    board.grids[0].isAttached = false;
    // An id is the kind of item, a slash and the item's name. "grid/Nope" names no item and "Hat0"
    // has no kind, so neither grants anything; Hat0 even loses the ownership set above.
    const std::vector<std::string> ids = {"head/Hat2", "face/Face1", "bottom/Shorts", "font/F3", "table/T1", "grid/Nope",
                                          "Hat0"};
    // Both catalogues get the whole list, and each takes the ids of its own kinds and passes over
    // the rest.
    hero.applyOwnedItems(ids);
    board.applyOwnedItems(ids);
    EXPECT_EQ(std::vector<bool>({hero.headAttachables[0].isBuyed, hero.headAttachables[1].isBuyed, hero.headAttachables[2].isBuyed}),
              std::vector<bool>({false, false, true}));
    EXPECT_TRUE(hero.faces[1].isBuyed);
    EXPECT_TRUE(hero.bottomClothes[1].isBuyed);
    EXPECT_FALSE(hero.faces[1].isAttached) << "owning does not wear";
    EXPECT_TRUE(board.fonts[3].isBuyed);
    EXPECT_TRUE(board.tables[1].isBuyed);
    // Font F3 is now owned, but F0 was equipped and still is.
    EXPECT_EQ(board.getEquipedFontIndex(), 0);

    EXPECT_FALSE(hero.headAttachables[0].isAttached) << "a hat that is not owned is not worn";
    EXPECT_TRUE(hero.faces[0].isBuyed) << "free items are never listed and stay as they were";
    EXPECT_FALSE(board.grids[1].isBuyed);
    EXPECT_FALSE(board.grids[1].isAttached);
    // The grids go from "G1 owned and equipped" to "G0 owned and equipped": taking G1 away leaves
    // nothing on, so the list falls back to its free item, which fillBoard had marked as owned.
    EXPECT_TRUE(board.grids[0].isBuyed && board.grids[0].isAttached) << "the free grid comes back";
    EXPECT_TRUE(board.tables[0].isAttached) << "a list whose equipped item is owned keeps it";
    EXPECT_FALSE(board.tables[1].isAttached);
}

}  // namespace
}  // namespace tallowmir
