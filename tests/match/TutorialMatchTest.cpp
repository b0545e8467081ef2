#include <gtest/gtest.h>

#include <string>

#include "match/GameplayController.h"
#include "match/LetterController_3D.h"
#include "match/TutorialController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/TextReveal.h"
#include "startup/GlobalVars.h"
#include "tests/match/InGameScene.h"

namespace tallowmir::scenetest {
namespace {

using Action = TutorialCharPos::TutorialAction;
using platform::engine::Vector2;

Vector2 letterShownAt(const LetterController_3D& tile) {
    const auto p = tile.Text3D->gameObject().transform().position();
    return {p.x, p.y};
}

// The shipped tutorial match of one language, played with the finger.
class Tutorial {
public:
    explicit Tutorial(LanguagesAvailable language) {
        GlobalVars::languageChoosed = language;
        GlobalVars::startTutorial = true;
        for (const char16_t* w : {u"bad", u"bed", u"два", u"дом"}) GlobalVars::DictionaryWords_3.add(w);
        GlobalVars::DictionaryWords_5.add(u"лекар");
        EXPECT_TRUE(s.harness().loadScene("InGame"));
        c = &s.controller();
        tutorial = c->tutorialController.get();
        EXPECT_NE(tutorial, nullptr);
    }

    const TutorialCharPos* step() const { return tutorial->currentStep(); }
    // What the bubble says, the whole text however far its reveal has come.
    std::string said() {
        auto* reveal = s.harness().component<platform::ui::TextReveal>("Canvas/TutorialBubble/Text");
        auto* text = s.harness().component<platform::ui::Text>("Canvas/TutorialBubble/Text");
        return platform::engine::toUtf8(reveal->isRevealing() ? reveal->fullText() : text->text);
    }
    // Runs until a step of the kind is shown, its text in the bubble.
    bool reach(Action action, float maxSeconds = 12) {
        for (float t = 0; t < maxSeconds; t += 1.0f / 60) {
            if (step() && step()->action == action && said() == platform::engine::toUtf8(step()->initialText)) return true;
            s.step();
        }
        ADD_FAILURE() << "step " << (step() ? static_cast<int>(step()->action) : -1) << " says '" << said() << "'";
        return false;
    }
    // Pulls a bar letter onto a cell and lifts the finger: the tile is set, not confirmed.
    void setOwn(char16_t letter, int row, int column) {
        s.stepSeconds(0.5f);  // the bar slides in
        const Vector2 from = s.pointOfBarLetter(letter);
        s.finger().dragAlong({from, {from.x, from.y + 250}, s.pointOfCell(row, column)}, 6);
        s.step(2);
    }
    // Carries the set tile, or the opponent's letter, to a cell.
    void moveTile(LetterController_3D& tile, int row, int column) {
        s.finger().dragAlong({letterShownAt(tile), s.pointOfCell(row, column)}, 6);
        s.step(2);
    }
    // Double-taps where the tile shows; true when it was confirmed onto the board.
    bool doubleTap(LetterController_3D& tile) {
        const int before = c->lettersCountOnBoard();
        const Vector2 at = letterShownAt(tile);
        s.finger().tapAt(at);
        s.stepSeconds(0.3f);
        s.finger().tapAt(at);
        for (int i = 0; i < 240 && c->lettersCountOnBoard() == before; ++i) s.step();
        return c->lettersCountOnBoard() == before + 1;
    }
    void placeOwn(char16_t letter, int row, int column) {
        setOwn(letter, row, column);
        ASSERT_TRUE(c->currentLockedLetterController_3D);
        ASSERT_TRUE(doubleTap(*c->currentLockedLetterController_3D)) << "own letter at " << row << "," << column;
    }
    void placeOpponents(int row, int column) {
        const LetterController_3D* earlier = c->opponentLetterInstance.get();
        for (int i = 0; i < 600 && (!c->opponentLetterInstance || c->opponentLetterInstance.get() == earlier); ++i) s.step();
        ASSERT_TRUE(c->opponentLetterInstance) << "the opponent offers a letter";
        s.stepSeconds(0.7f);  // past its reveal spin
        LetterController_3D& tile = *c->opponentLetterInstance;
        moveTile(tile, row, column);
        ASSERT_TRUE(doubleTap(tile)) << "opponent's letter at " << row << "," << column;
    }

    InGameScene s;
    GameplayController* c = nullptr;
    GameplayController::TutorialController* tutorial = nullptr;
};

struct Script {
    LanguagesAvailable language;
    char16_t first, opponents, last;  // the word of row 0
    char16_t wrong;                   // a letter of the bar's first view that is not `last`
    char16_t freeLetter;              // the player's free pick, also in the first view
    std::u16string word;
};

const Script kScripts[] = {
    {LanguagesAvailable::English, u'B', u'A', u'D', u'C', u'E', u"bad"},
    {LanguagesAvailable::Bulgarian, u'Д', u'В', u'А', u'Б', u'Е', u"два"},
};

TEST(TutorialMatch, PlayedByTheFingerToItsEndInEachLanguage) {
    for (const Script& k : kScripts) {
        SCOPED_TRACE(static_cast<int>(k.language));
        Tutorial t(k.language);
        GameplayController& c = *t.c;

        t.s.stepSeconds(3.5f);
        EXPECT_EQ(t.step(), nullptr) << "nothing is said before the 4-s wait";
        ASSERT_TRUE(t.reach(Action::VARNEK_TALK));
        EXPECT_TRUE(t.s.find("Canvas/EmotePanel")->activeSelf());
        EXPECT_FALSE(t.s.find("Canvas/EmotePanel/SendEmote")->activeSelf()) << "no emotes to send in the tutorial";

        // The first letter, set on a wrong cell first: refused, then moved to the ring and confirmed.
        ASSERT_TRUE(t.reach(Action::PLAYER_TURN));
        const TutorialCharPos first = *t.step();
        EXPECT_EQ(first.character, k.first);
        EXPECT_NE(t.s.find("BoardCanvas/Board/Grid_Cell_0_0/TutorialCircle"), nullptr);
        t.setOwn(k.first, 1, 1);
        EXPECT_EQ(t.said(), platform::engine::toUtf8(first.wrongPositionText));
        LetterController_3D* tile = c.currentLockedLetterController_3D.get();
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(t.doubleTap(*tile)) << "a letter on the wrong cell cannot be confirmed";
        t.moveTile(*tile, 0, 0);
        EXPECT_EQ(t.said(), platform::engine::toUtf8(first.continueToNextStepText));
        ASSERT_TRUE(t.doubleTap(*tile));

        ASSERT_TRUE(t.reach(Action::OPPONENT_TURN));
        EXPECT_EQ(t.s.find("BoardCanvas/Board/Grid_Cell_0_0/TutorialCircle"), nullptr) << "the old ring goes";
        t.placeOpponents(0, 1);
        EXPECT_EQ(c.playerBoard()[0][1], platform::engine::toLowerChar(k.opponents));

        // The last letter of the word: another letter is refused on the right cell.
        ASSERT_TRUE(t.reach(Action::PLAYER_TURN));
        const TutorialCharPos third = *t.step();
        t.setOwn(k.wrong, 0, 2);
        EXPECT_EQ(t.said(), platform::engine::toUtf8(third.wrongLetterText));
        ASSERT_TRUE(c.currentLockedLetterController_3D);
        EXPECT_FALSE(t.doubleTap(*c.currentLockedLetterController_3D));
        t.placeOwn(k.last, 0, 2);
        EXPECT_EQ(c.yourScore, 3) << "row 0 holds " << platform::engine::toUtf8(k.word);

        // The hero talks, then three letters go down by themselves; the next text waits 2 s after them.
        ASSERT_TRUE(t.reach(Action::VARNEK_TALK));
        ASSERT_TRUE(t.reach(Action::SKIP_TO, 8));
        const int before = c.lettersCountOnBoard();
        for (int i = 0; i < 900 && c.lettersCountOnBoard() < before + 3; ++i) t.s.step();
        EXPECT_EQ(c.lettersCountOnBoard(), before + 3);
        EXPECT_EQ(t.step()->action, Action::VARNEK_TALK) << "the third placement starts the next step";
        t.s.stepSeconds(1.5f);
        EXPECT_NE(t.said(), platform::engine::toUtf8(t.step()->initialText)) << "its text waits 2 s";
        ASSERT_TRUE(t.reach(Action::VARNEK_TALK, 1));

        // A free pick of the opponent's letter fills the first '@' row of its board.
        ASSERT_TRUE(t.reach(Action::OPPONENT_TURN, 8));
        t.placeOpponents(4, 4);
        const char16_t freeLetter = c.playerBoard()[4][4];

        // The bubble hides for 0.5 + 2 s and comes back over 0.5 s.
        ASSERT_TRUE(t.reach(Action::HIDE_TEXT_BUBBLE));
        auto* bubble = t.s.harness().component<platform::ui::CanvasGroup>("Canvas/TutorialBubble");
        t.s.stepSeconds(1);
        EXPECT_LT(bubble->alpha, 0.01f);
        ASSERT_TRUE(t.reach(Action::PLAYER_TURN, 3));
        EXPECT_GT(bubble->alpha, 0.99f);
        t.placeOwn(k.freeLetter, 4, 0);

        ASSERT_TRUE(t.reach(Action::END_OF_INGAME_TUTORIAL));
        t.s.stepSeconds(0.5f);  // the bar slides away
        std::u16string firstRow;
        for (char16_t cell : c.opponentBoard()[0]) firstRow += cell;
        EXPECT_EQ(firstRow.find(u'@'), std::u16string::npos);
        EXPECT_EQ(firstRow.back(), platform::engine::toLowerChar(freeLetter)) << "the free pick filled row 0";
        EXPECT_TRUE(c.isOpponentBoardRecieved);
        EXPECT_GT(c.opponentScore, 0);
        EXPECT_NE(t.s.find("Canvas/ShowOpponentBoard/TutorialHand"), nullptr);
        EXPECT_TRUE(t.s.find("Canvas/BackButton")->activeSelf());

        // The switch shows the opponent's board and moves the hand to the exit after the step's talk time.
        t.s.finger().tap("Canvas/ShowOpponentBoard");
        t.s.step(2);
        EXPECT_FALSE(c.isPlayerBoardShowing);
        EXPECT_EQ(t.s.find("Canvas/ShowOpponentBoard/TutorialHand"), nullptr);
        t.s.stepSeconds(3.2f);
        EXPECT_NE(t.s.find("Canvas/BackButton/TutorialHand"), nullptr);
        t.s.finger().tap("Canvas/ShowOpponentBoard");
        t.s.step(2);
        EXPECT_NE(t.s.find("Canvas/BackButton/TutorialHand"), nullptr) << "a second tap changes nothing of the tutorial";

        t.s.finger().tap("Canvas/BackButton");
        t.s.stepSeconds(0.5f);
        EXPECT_TRUE(GlobalVars::mainMenuTutorial) << "the main-menu tutorial follows";
        GlobalVars::mainMenuTutorial = false;
    }
}

}  // namespace
}  // namespace tallowmir::scenetest
