/*
 * Checks that outfits, board themes and emotes reach the objects of a match scene. The outfit and
 * theme tests change the shared catalogues, or the global strings these are read from, before
 * load(), because the heroes and the board are dressed from them on the way into the match. An
 * online opponent is dressed later, from the event that announces it. The emote tests use
 * EmoteMatch to bring a match past its start, trigger an emote by a tap or a direct call, and then
 * step time to see animator, speech bubble and button change together.
 */
#include <gtest/gtest.h>

#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "match/EmoteSystemController.h"
#include "match/GameplayController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "startup/KriptiraneShort.h"
#include "tests/match/MatchSceneFixture.h"

namespace tallowmir::matchtest {
namespace {

using platform::services::RealtimeValue;
using Handler = InGameMultiplayerEventHandler;

// Encodes one value for the equipped strings and the ownership lists; the keys and the |*|
// separators around it stay plain.
std::u16string T(std::u16string_view value) { return KriptiraneShort::kriptirai(value); }

// The shipped catalogues, made before the match scene so the test can dress the player first; the
// scene's own copy then stays inert.
HeroVisualData& catalogueBefore(MatchScene& s) {
    s.harness().engine().instantiate("Prefabs/Customisation/Catalogues");
    // The ASSERT macros return without a value, so a function that has a result must use EXPECT
    // here.
    EXPECT_NE(HeroVisualData::Instance, nullptr);
    return *HeroVisualData::Instance;
}

// Returns the list's own element and not a copy, so a test can set flags on it and compare
// addresses. An unknown name fails the test but the function still has to return something, so the
// list must hold at least one item.
HeroAttachableItemsDataClass& named(std::vector<HeroAttachableItemsDataClass>& list, const std::string& name) {
    for (auto& item : list)
        if (item.attachableName == name) return item;
    ADD_FAILURE() << "no item " << name;
    return list.front();
}

// Sets both flags, since being attached is not enough by itself: the last theme test shows an
// attached table that was not bought giving way to the default.
void wear(HeroAttachableItemsDataClass& item) { item.isBuyed = item.isAttached = true; }

HeroVisualsController& hero(MatchScene& s, const char* path) {
    return *s.harness().component<HeroVisualsController>(path);
}

TEST(HeroInMatch, ThePlayerWearsTheCatalogueAndTheBotsOpponentARandomOutfit) {
    MatchScene s(MatchKind::Practice, 10);
    HeroVisualData& heroes = catalogueBefore(s);
    // Hat, face and lower garment are set and the upper one is left out, which leads to the
    // DefaultBody fallback checked below. The flags have to be in place before load(), where the
    // player's hero picks them up.
    wear(named(heroes.headAttachables, "Crown"));
    wear(named(heroes.faces, "Cool"));
    wear(named(heroes.bottomClothes, "Boots"));
    ASSERT_TRUE(s.load());

    HeroVisualsController& player = hero(s, "Canvas/PlayerHero");
    EXPECT_EQ(player.shownHat(), "Crown");
    EXPECT_EQ(player.shownLower(), "Boots");
    EXPECT_EQ(player.faceSprite(), named(heroes.faces, "Cool").attachableTexture);
    EXPECT_EQ(player.bodySprite(), named(heroes.upperClothes, "DefaultBody").attachableTexture) << "no upper worn";
    EXPECT_EQ(player.opponentDefaultface, nullptr) << "the player's own hero keeps no opponent face";

    // The scripted draws 0, 1, 2, 3 pick face 0, head 1, upper 2 and bottom 3.
    HeroVisualsController& opponent = hero(s, "Canvas/OpponentHero");
    EXPECT_EQ(opponent.faceSprite(), heroes.faces[0].attachableTexture);
    EXPECT_EQ(opponent.shownHat(), heroes.headAttachables[1].attachableName);
    EXPECT_EQ(opponent.bodySprite(), heroes.upperClothes[2].attachableTexture);
    EXPECT_EQ(opponent.shownLower(), heroes.bottomClothes[3].attachableName);
    // The opponent keeps a pointer to the catalogue's own entry, hence the comparison of addresses
    // and not of textures.
    EXPECT_EQ(opponent.opponentDefaultface, &heroes.faces[0]);
    EXPECT_EQ(heroes.getEquipedFace(), &named(heroes.faces, "Cool")) << "the random outfit touches no flag";
}

TEST(HeroInMatch, TheOnlineOpponentWearsWhatItsAnnouncementNames) {
    struct Case {
        const char* what;
        std::u16string equipped;
        std::string hat, lower, face, body;
    };
    // Each part is an encoded index into its own catalogue list: head 0 is TopHat and bottom 1 is
    // Shorts. NOT means that nothing is worn, which leaves hat and lower garment empty but still
    // gives a default face and body. The malformed string has neither the full separator nor a
    // value, and it must end in the same defaults.
    const Case cases[] = {
        {"a full outfit", u"head=" + T(u"0") + u"|*|face=" + T(u"5") + u"|*|upper=" + T(u"3") + u"|*|bottom=" + T(u"1"),
         "TopHat", "Shorts", "emoji/1f47d", "emoji/1f458"},
        {"nothing worn", u"head=" + T(u"NOT") + u"|*|face=" + T(u"NOT") + u"|*|upper=" + T(u"NOT") + u"|*|bottom=" + T(u"NOT"),
         "", "", "emoji/1f642", "emoji/1f455"},
        {"a malformed string", u"head=|face=", "", "", "emoji/1f642", "emoji/1f455"},
    };
    for (const Case& c : cases) {
        MatchScene s(MatchKind::Online, 90);
        ASSERT_TRUE(s.load());
        // The announcement carries three texts in a fixed order: the rival's id, its outfit and
        // its board theme. It is scripted after load(), once the scene with the opponent's hero is
        // there, and the step that follows delivers it.
        s.relay().scriptEvent(Handler::opponentHasLoadedEvenet,
                              RealtimeValue::ofArray({RealtimeValue::ofText(u"id-rival"), RealtimeValue::ofText(c.equipped),
                                                      RealtimeValue::ofText(u"font=" + T(u"2"))}),
                              2);
        s.step();
        HeroVisualsController& opponent = hero(s, "Canvas/OpponentHero");
        EXPECT_EQ(opponent.shownHat(), c.hat) << c.what;
        EXPECT_EQ(opponent.shownLower(), c.lower) << c.what;
        EXPECT_EQ(opponent.faceSprite(), c.face) << c.what;
        EXPECT_EQ(opponent.bodySprite(), c.body) << c.what;
        // The rival announced font 2, so an index of 0 shows that its theme was not applied to the
        // local board.
        EXPECT_EQ(BoardUIVisualData::Instance->getEquipedFontIndex(), 0) << "the receiver keeps its own theme";
    }
}

TEST(BoardTheme, TheEquippedThemeDressesTableGridAndEveryLetter) {
    MatchScene s(MatchKind::Practice, 10);
    catalogueBefore(s);
    BoardUIVisualData& board = *BoardUIVisualData::Instance;
    GlobalVars::uiItemsEquiped = u"font=" + T(u"4") + u"|*|grid=" + T(u"4") + u"|*|table=" + T(u"3");
    // Ownership is a row of flags by index. True, false, false, true, true makes items 0, 3 and 4
    // owned, which covers the equipped font 4, grid 4 and table 3.
    const std::u16string own = T(u"true") + u"|*|" + T(u"false") + u"|*|" + T(u"false") + u"|*|" + T(u"true") +
                               u"|*|" + T(u"true") + u"|*|";
    GlobalVars::fontsOwned = GlobalVars::gridsOwned = GlobalVars::tablesOwned = own;
    board.loadVisualData();
    // loadVisualData() has already read these strings, so the board keeps its theme after they are
    // emptied. The assertion on table index 3 below confirms it before the scene loads.
    GlobalVars::uiItemsEquiped.clear();
    GlobalVars::fontsOwned.clear();
    GlobalVars::gridsOwned.clear();
    GlobalVars::tablesOwned.clear();
    const std::string font = board.fonts[4].font;
    ASSERT_EQ(board.getEquipedTableIndex(), 3);

    ASSERT_TRUE(s.load());
    s.startMatch();
    EXPECT_EQ(s.harness().component<platform::ui::Image>("BoardCanvas/Table")->sprite, board.tables[3].backgroundTexture);
    for (const char* frame : {"BoardCanvas/Board/Frame", "BoardCanvas/OpponentBoard/Frame"})
        EXPECT_EQ(s.harness().component<platform::ui::Image>(frame)->sprite, board.grids[4].gridTexture) << frame;
    EXPECT_EQ(s.harness().component<platform::ui::TextMesh>("BoardCanvas/OpponentBoard/Grid_Cell_2_3/Letter")->font, font);

    int barLetters = 0;
    for (auto* letter : s.find("Canvas/LetterBar")->getComponentsInChildren<LetterController>(true)) {
        EXPECT_EQ(letter->letterText->font, font);
        ++barLetters;
    }
    // One letter for each of the 26 in the English alphabet; the count also proves that the loop
    // above had letters to check.
    EXPECT_EQ(barLetters, 26);

    // The tile has to be on the board before its font can be checked. Confirming an own letter
    // needs the player's turn, which the roll of 10 gives from the start.
    s.confirmOwnLetter(1, 1, u'C');
    auto tiles = s.controller().boardInGame->getComponentsInChildren<LetterController_3D>(true);
    ASSERT_FALSE(tiles.empty());
    for (auto* tile : tiles) {
        EXPECT_EQ(tile->Text3D->font, font);
        // The letters that spin on a tile are texts of their own, so the font must reach them as
        // well as the main one.
        for (const auto& spinning : tile->spinningLetters) EXPECT_EQ(spinning->font, font);
    }
}

TEST(BoardTheme, AnEquippedThemeNotOwnedFallsBackToTheDefault) {
    MatchScene s(MatchKind::Practice, 10);
    catalogueBefore(s);
    BoardUIVisualData& board = *BoardUIVisualData::Instance;
    // Table 0 is detached as well, so its appearance below comes from the fallback and not from
    // its own flag.
    board.tables[0].isAttached = false;
    board.tables[2].isAttached = true;  // worn while only previewed, never bought
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.harness().component<platform::ui::Image>("BoardCanvas/Table")->sprite, board.tables[0].backgroundTexture);
}

// Loads a match of the given kind and runs it past the start wait. Online and invite matches first
// get the opponent's announcement, here with an empty outfit and theme; the other kinds get no
// event. A constructor cannot use ASSERT_TRUE, so a failed load is recorded as an EXPECT.
struct EmoteMatch {
    explicit EmoteMatch(MatchKind kind) : s(kind, 10) {
        EXPECT_TRUE(s.load());
        if (kind == MatchKind::Online || kind == MatchKind::Invite)
            s.relay().scriptEvent(Handler::opponentHasLoadedEvenet,
                                  RealtimeValue::ofArray({RealtimeValue::ofText(u"id-rival"), RealtimeValue::ofText(u""),
                                                          RealtimeValue::ofText(u"")}),
                                  2);
        s.startMatch();
    }
    platform::anim::Animator& animator(const char* path) { return *s.harness().component<platform::anim::Animator>(path); }
    platform::engine::GameObject* bubble(const char* path) { return s.find(path); }
    platform::ui::Button& sendButton() { return *s.harness().component<platform::ui::Button>("Canvas/EmotePanel/SendEmote"); }
    MatchScene s;
};

TEST(Emotes, ThePanelShowsOnlyInMatchesWithAnOpponentToSee) {
    struct Case {
        MatchKind kind;
        bool shown;
    };
    // A fake match must look like an online one to the player, so it shows the panel too; practice
    // hides it.
    for (const Case& c : {Case{MatchKind::Practice, false}, Case{MatchKind::Fake, true}, Case{MatchKind::Online, true}}) {
        EmoteMatch m(c.kind);
        EXPECT_EQ(m.s.find("Canvas/EmotePanel")->activeSelf(), c.shown) << nameOf(c.kind);
    }
}

// Follows one emote from the picker back to idle. The same steps run for both kinds and differ in
// one result: the online match sends the emote's name to the other side, while the fake one sends
// nothing.
TEST(Emotes, APlayersEmotePlaysWithItsBubbleAndTheButtonWaitsForTheIdleClip) {
    struct Case {
        MatchKind kind;
        bool sent;
    };
    for (const Case& c : {Case{MatchKind::Online, true}, Case{MatchKind::Fake, false}}) {
        EmoteMatch m(c.kind);
        m.s.pointer().tap("Canvas/EmotePanel/SendEmote");
        ASSERT_TRUE(m.s.find("Canvas/EmotePanel/Picker")->activeSelf()) << nameOf(c.kind);
        m.s.pointer().tap("Canvas/EmotePanel/Picker/Angry");
        // Late enough for the clip to have begun and the picker to have closed, early enough for
        // the clip still to be playing.
        m.s.stepSeconds(0.3f);
        EXPECT_FALSE(m.s.find("Canvas/EmotePanel/Picker")->activeSelf());
        EXPECT_FALSE(m.sendButton().interactable) << "one emote at a time";
        EXPECT_EQ(m.animator("Canvas/PlayerHero").currentStateName(), "Angry");
        EXPECT_TRUE(m.bubble("Canvas/PlayerSpeechBubble")->activeSelf());
        EXPECT_EQ(m.s.text("Canvas/PlayerSpeechBubble/Text"), "Grrr!");
        EXPECT_EQ(m.s.hasSent(Handler::sendEmoteMessageEvent), c.sent) << nameOf(c.kind);
        if (c.sent) EXPECT_EQ(*m.s.lastSentItems().at(0).asText(), u"Angry");

        // By now, 2.8 seconds after the tap, the clip has ended. Idle state, hidden bubble, usable
        // button and normal face must all be back together.
        m.s.stepSeconds(2.5f);
        EXPECT_EQ(m.animator("Canvas/PlayerHero").currentStateName(), "Varnek_Idle");
        EXPECT_FALSE(m.bubble("Canvas/PlayerSpeechBubble")->activeSelf());
        EXPECT_TRUE(m.sendButton().interactable);
        EXPECT_EQ(hero(m.s, "Canvas/PlayerHero").faceSprite(), "emoji/1f642") << "the face comes back after the clip";
    }
}

TEST(Emotes, TheOpponentsEmoteShowsItsBubbleUnlessItIsSilentThinking) {
    struct Case {
        const char* name;
        bool bubbleAllowed;
        bool bubble;
    };
    // A false flag hides the bubble for Thinking but not for Sad, so the flag alone does not
    // decide. The clip itself must play in all four cases.
    for (const Case& c : {Case{"Laugh", true, true}, Case{"Thinking", false, false}, Case{"Thinking", true, true},
                          Case{"Sad", false, true}}) {
        EmoteMatch m(MatchKind::Fake);
        EmoteSystemController::instance->opponentSentEmoteMessage(c.name, c.bubbleAllowed);
        m.s.stepSeconds(0.3f);
        EXPECT_EQ(m.animator("Canvas/OpponentHero").currentStateName(), c.name);
        EXPECT_EQ(m.bubble("Canvas/OpponentSpeechBubble")->activeSelf(), c.bubble) << c.name << " " << c.bubbleAllowed;
        EXPECT_NE(hero(m.s, "Canvas/OpponentHero").faceSprite(), "") << "the clip swaps the face";
    }
}

TEST(Emotes, TheResultPlaysOnBothHeroes) {
    struct Case {
        int state;
        const char* mine;
        const char* theirs;
    };
    // The state is told from the player's side: PLAYER_WON gives the opponent the Loose clip,
    // PLAYER_LOST turns the two round, and a draw plays Angry on both.
    for (const Case& c : {Case{EmoteSystemController::PLAYER_WON, "Win", "Loose"},
                          Case{EmoteSystemController::PLAYER_LOST, "Loose", "Win"},
                          Case{EmoteSystemController::DRAW, "Angry", "Angry"}}) {
        EmoteMatch m(MatchKind::Fake);
        EmoteSystemController::instance->endOfGame(c.state);
        m.s.step(2);
        EXPECT_EQ(m.animator("Canvas/PlayerHero").currentStateName(), c.mine);
        EXPECT_EQ(m.animator("Canvas/OpponentHero").currentStateName(), c.theirs);
    }
}

}  // namespace
}  // namespace tallowmir::matchtest
