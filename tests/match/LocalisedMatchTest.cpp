/*
 * Plays one practice match with the language set to Bulgarian and gathers each text that still
 * shows Latin letters. The scan walks the engine's object tree from its roots, and the test calls
 * it at named moments, adding what it finds to one set. Nothing fails at the moment of discovery:
 * the set is reported at the end, so a single run lists the untranslated texts of the whole match.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/GameplayController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "tests/match/InGameScene.h"

namespace tallowmir::scenetest {
namespace {

using State = GameplayController::GameState;
using platform::engine::Vector2;

// Tests the plain A to Z ranges, so digits, punctuation and Cyrillic letters pass. Cyrillic "А"
// looks like Latin "A" but has another code and does not count.
bool hasLatinLetter(const std::u16string& text) {
    for (char16_t c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}

// Every text on the screen that shows Latin letters, as "path: text"; the player's own name is no text of
// the game's.
std::set<std::string> englishOnScreen(InGameScene& s) {
    // A set drops repeats of the same path and text. The player's name is skipped when it is the
    // whole text; a sentence that contains it is still reported.
    std::set<std::string> found;
    auto& engine = s.harness().engine();
    for (int i = 0; i < engine.rootCount(); ++i) {
        platform::engine::GameObject* root = engine.root(i);
        for (const auto* text : root->getComponentsInChildren<platform::ui::Text>())
            if (text->enabled() && hasLatinLetter(text->text) && text->text != GlobalVars::playerName())
                found.insert(text->gameObject().path() + ": " + platform::engine::toUtf8(text->text));
        for (const auto* mesh : root->getComponentsInChildren<platform::ui::TextMesh>())
            if (mesh->enabled() && hasLatinLetter(mesh->text))
                found.insert(mesh->gameObject().path() + ": " + platform::engine::toUtf8(mesh->text));
    }
    return found;
}

// A whole practice match in Bulgarian, played by touch: in every state, on the result screen and with the
// opponent's board shown, no text on the screen is English.
TEST(LocalisedMatch, APracticeMatchInBulgarianShowsNoEnglishText) {
    InGameScene s(10);
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
    // The dictionaries are global, so they are emptied first and then hold just these Bulgarian
    // words, in the alphabet the match is played with.
    for (const char16_t* w : {u"бав", u"гад", u"век", u"дар"}) GlobalVars::DictionaryWords_3.add(w);
    GlobalVars::DictionaryWords_4.add(u"бега");
    GlobalVars::DictionaryWords_5.add(u"багер");
    GlobalVars::setAI_DifficultyChosed(2);

    std::set<std::string> english;
    auto look = [&](const std::string& when) {
        // The moment is part of the entry, so one text seen at two moments is reported twice, once
        // for each.
        for (const std::string& text : englishOnScreen(s)) english.insert(when + " | " + text);
    };
    ASSERT_TRUE(s.harness().loadScene("InGame"));
    s.step(2);
    look("start wait");
    s.stepSeconds(3.05f);
    s.step(20);

    GameplayController& c = s.controller();
    std::set<State> seen;
    ASSERT_TRUE(s.playByTouch(u"АБВГДЕ", [&](const std::string& moment) {
        seen.insert(c.currentGameState);
        look(moment);
    }));
    ASSERT_EQ(c.currentGameState, State::END_OF_GAME);
    // Without this check a state that the match skipped would pass unnoticed, since no text would
    // have been collected in it.
    for (State state : {State::LOCAL_PLAYER_CHOOSING_LETTER, State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER,
                        State::OPPONENT_PLAYER_CHOOSING_LETTER, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER,
                        State::LAST_LETTER_TO_CHOOSE})
        EXPECT_TRUE(seen.count(state)) << "state " << static_cast<int>(state) << " was not looked at";
    s.step(2);
    look("end");
    s.stepSeconds(1);
    look("result screen");
    // The test does not fix who wins, so it looks for each of the three result screens and taps
    // the one that is there.
    for (const char* popUp : {"PracticeWinPopUp", "PracticeLosePopUp", "DrawPopUp"})
        if (s.find(popUp)) s.finger().tap(std::string(popUp) + "/Panel");
    s.stepSeconds(1);
    look("result screen closed");
    s.finger().tap("Canvas/ShowOpponentBoard");
    s.step(2);
    look("opponent's board");
    // An empty text has no Latin letters either, so this checks that the translation is really
    // shown.
    EXPECT_EQ(platform::engine::toUtf8(c.stateText->text), "КРАЙ НА ИГРАТА");

    for (const std::string& text : english) ADD_FAILURE() << text;
    GlobalVars::setAI_DifficultyChosed(0);
}

}  // namespace
}  // namespace tallowmir::scenetest
