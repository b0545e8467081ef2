/*
 * Checks the list of found words kept for each player: how credited words become rows, how a tap
 * on a row animates letters on the board, and how the tabs switch between the two lists. Words go
 * in through updateWordList, whose last argument picks the player's list (true) or the opponent's
 * (false). A list holds one row per board line, a line being one row or one column of the grid,
 * and a longer word on that line replaces the text of its row. The visible rows and the
 * playerWordsFound vector can therefore be in different orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameplayController.h"
#include "match/LetterController_3D.h"
#include "match/WordsFoundOnGridController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

using platform::engine::GameObject;
using Word = PositionAndOrientationOfWordOnGrid;

// The position is given as row first, then column, and the flag is false for a word running across
// and true for one running down. So across(2, 0) lies on row 2 and down(0, 2) on column 2.
Word across(int row, int column, std::u16string word) { return {{float(row), float(column)}, false, std::move(word)}; }
Word down(int row, int column, std::u16string word) { return {{float(row), float(column)}, true, std::move(word)}; }

WordsFoundOnGridController& wordsOf(MatchScene& s) {
    return *s.find("Match")->getComponent<WordsFoundOnGridController>();
}

// Reads the texts from the scene objects in child order, so it gives what the player sees and not
// the controller's own record, which wordsIn covers.
std::vector<std::string> rowTexts(MatchScene& s, const char* container) {
    std::vector<std::string> texts;
    GameObject* content = s.find(container);
    for (int i = 0; i < content->childCount(); ++i)
        texts.push_back(platform::engine::toUtf8(content->child(i)->getComponentInChildren<platform::ui::Text>()->text));
    return texts;
}

std::vector<std::u16string> wordsIn(const std::vector<Word>& list) {
    std::vector<std::u16string> words;
    for (const Word& w : list) words.push_back(w.word);
    return words;
}

constexpr const char* kPlayerRows = "Canvas/WordsFound/PlayerWords/Viewport/Content";
constexpr const char* kOpponentRows = "Canvas/WordsFound/OpponentWords/Viewport/Content";

TEST(WordsFoundOnGrid, EachLineKeepsOneRowThatALongerWordTakesOver) {
    MatchScene s;
    ASSERT_TRUE(s.load());
    WordsFoundOnGridController& list = wordsOf(s);
    auto* container = platform::ui::RectTransform::of(*s.find(kPlayerRows));

    // One letter completing row 2 and column 2 credits two lines.
    list.updateWordList({across(2, 0, u"cat"), down(0, 2, u"sun")}, true);
    EXPECT_EQ(rowTexts(s, kPlayerRows), (std::vector<std::string>{"cat", "sun"}));
    EXPECT_FLOAT_EQ(container->sizeDelta().y, 140);

    // Two upgrades in a row, from 3 letters to 4 and then to 5. The visible row stays first, while
    // the entry in playerWordsFound is replaced at the end, so an index into one must not be used
    // for the other.
    list.updateWordList({across(2, 0, u"cats")}, true);
    list.updateWordList({across(2, 0, u"house")}, true);
    EXPECT_EQ(rowTexts(s, kPlayerRows), (std::vector<std::string>{"house", "sun"})) << "the row is upgraded in place";
    EXPECT_EQ(wordsIn(list.playerWordsFound), (std::vector<std::u16string>{u"sun", u"house"})) << "the line moves to the end";
    EXPECT_EQ(list.playerCount, 2);
    EXPECT_FLOAT_EQ(container->sizeDelta().y, 140);

    // This word starts at column 1, not 0, but still counts as the same line because it lies on
    // row 2. With 3 letters against 5 it is dropped.
    list.updateWordList({across(2, 1, u"dog")}, true);
    EXPECT_EQ(rowTexts(s, kPlayerRows).front(), "house") << "a shorter word on the line changes nothing";

    // Both words lie on row 4, so the call adds one row, not two: three rows at 70 make the 210
    // checked below.
    list.updateWordList({across(4, 0, u"tea"), across(4, 0, u"dogs")}, true);
    EXPECT_EQ(rowTexts(s, kPlayerRows), (std::vector<std::string>{"house", "sun", "dogs"}))
        << "a longer word of the same call upgrades the row made a moment before";
    EXPECT_FLOAT_EQ(container->sizeDelta().y, 210) << "one row height per row";
    EXPECT_TRUE(rowTexts(s, kOpponentRows).empty());
}

TEST(WordsFoundOnGrid, TappingARowMakesItsLettersJumpOnItsOwnersBoard) {
    MatchScene s;
    ASSERT_TRUE(s.load());
    s.controller().isOpponentReady = true;
    s.startMatch();
    playToEnd(s);
    GameplayController& c = s.controller();
    WordsFoundOnGridController& list = wordsOf(s);
    ASSERT_EQ(wordsIn(list.playerWordsFound), std::vector<std::u16string>{u"cat"}) << "row 0, credited as it was played";
    // The jumps a press of the list's first row brings about on the player's row 0: each letter that goes up,
    // as its animator shows it frame by frame.
    const auto press = [&](const char* container) {
        // The tiles are looked up anew at each press. The entries are pointers that may be null,
        // so goingUp tests the tile and its animator before reading the flag.
        const auto tiles = c.findLetters(false, {0, 0}, 5, true);
        const auto goingUp = [&](size_t i) {
            return tiles[i] && tiles[i]->animator && tiles[i]->animator->getBool("isGoingUp");
        };
        std::vector<bool> up(tiles.size());
        // The state before the press is the baseline, so a letter that is already up is not
        // counted as a jump.
        for (size_t i = 0; i < tiles.size(); ++i) up[i] = goingUp(i);
        int jumps = 0;
        s.find(container)->child(0)->getComponentInChildren<platform::ui::Button>(true)->press();
        for (int frame = 0; frame < 90; ++frame) {
            s.step();
            for (size_t i = 0; i < tiles.size(); ++i) {
                // Only a change from down to up counts. A letter that stays up for several frames
                // is one jump, and "cat" gives 3 in total.
                if (goingUp(i) && !up[i]) ++jumps;
                up[i] = goingUp(i);
            }
        }
        return jumps;
    };
    EXPECT_EQ(press(kPlayerRows), 3);
    // The word is handed straight to the list and not played on the board. The number of jumps
    // thus follows the word stored for the row: 5 letters, 5 tiles.
    list.updateWordList({across(0, 0, u"house")}, true);
    EXPECT_EQ(press(kPlayerRows), 5) << "the upgraded row jumps its longer word";

    // A row of the opponent's list moves nothing on the player's board.
    list.updateWordList({across(0, 0, u"dogs")}, false);
    EXPECT_EQ(press(kOpponentRows), 0);
}

TEST(WordsFoundOnGrid, TheTabsShowOneListAtATime) {
    MatchScene s;
    ASSERT_TRUE(s.load());
    s.startMatch();
    EXPECT_TRUE(s.find("Canvas/WordsFound/PlayerWords")->activeSelf());
    EXPECT_FALSE(s.find("Canvas/WordsFound/OpponentWords")->activeSelf());
    s.pointer().tap("Canvas/WordsFound/OpponentTab");
    EXPECT_FALSE(s.find("Canvas/WordsFound/PlayerWords")->activeSelf());
    EXPECT_TRUE(s.find("Canvas/WordsFound/OpponentWords")->activeSelf());
    s.pointer().tap("Canvas/WordsFound/PlayerTab");
    EXPECT_TRUE(s.find("Canvas/WordsFound/PlayerWords")->activeSelf());
}

}  // namespace
}  // namespace tallowmir::matchtest
