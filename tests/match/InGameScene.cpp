/*
 * Sets up a match scene that tests can play with a simulated finger, and offers lookups and moves
 * on top of it. The constructor fills the static game settings and word lists, registers
 * components, and hands the engine a scripted random source and a recording audio backend, all
 * before a scene exists. start() must come next, because the controller, bar and point helpers
 * read objects of the loaded scene. Touch helpers turn a letter or cell into a point and move the
 * pointer there; results are then read back from the controller, the board's tiles and the
 * recorded sounds. playByTouch() repeats that cycle until the match ends.
 */
#include "tests/match/InGameScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "match/MatchComponents.h"
#include "online/MultiplayerGameController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"

namespace tallowmir::scenetest {

using platform::engine::GameObject;
using platform::engine::Vector2;

// These values are static and so outlive a scene. The constructor calls this so a test starts from
// known settings, and the destructor calls it again so a changed timer or word list does not leak
// into the next test.
void resetStatics() {
    MultiplayerGameController::isMultiplayerGameFound = false;
    MultiplayerGameController::isInviteGame = false;
    MultiplayerGameController::isFakeStarting = false;
    GlobalVars::startTutorial = false;
    GlobalVars::isSinglePlayer = true;
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
    GlobalVars::areInstructionsActived = true;
    GlobalVars::isSoundActivated = true;
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    GlobalVars::UIScale_factor_width = 1;
    GlobalVars::UIScale_factor_height = 1;
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
}

// A test that wants other static settings must assign them after construction, since the reset
// here would overwrite them, and before start() if loading the scene should see them.
InGameScene::InGameScene(int firstChooserRoll) : pointer(h) {
    resetStatics();
    for (const char16_t* w : {u"cat", u"dog", u"sun", u"tea", u"ant"}) GlobalVars::DictionaryWords_3.add(w);
    for (const char16_t* w : {u"cats", u"dogs"}) GlobalVars::DictionaryWords_4.add(w);
    GlobalVars::DictionaryWords_5.add(u"house");

    auto& registry = h.registry();
    platform::anim::registerComponents(registry);
    platform::physics::registerComponents(registry);
    platform::audio::registerComponents(registry);
    registerMatchComponents(registry);
    h.addAssetRoot(TALLOWMIR_ASSETS_DIR);

    // The engine takes ownership below, so the raw pointer is saved before the move. It stays
    // usable only as long as the engine keeps this source.
    auto randomSource = std::make_unique<tests::ScriptedRandom>();
    scripted = randomSource.get();
    // The opponent's random outfit (face, head, upper, bottom) is drawn before the first chooser.
    for (int draw = 0; draw < 4; ++draw) scripted->pushInt(draw);
    // Draws are scripted by position: 0, 1, 2, 3 go to the outfit and this fifth value to the
    // chooser. One draw more or less before it would give the roll to the wrong question.
    scripted->pushInt(firstChooserRoll);
    h.engine().setRandom(std::move(randomSource));

    auto recorder = std::make_unique<platform::audio::RecordingAudioBackend>();
    sounds = recorder.get();
    platform::audio::AudioOutput::of(h.engine()).setBackend(std::move(recorder));
}

InGameScene::~InGameScene() { resetStatics(); }

GameplayController& InGameScene::controller() {
    GameplayController* c = GameplayController::Instance.get();
    EXPECT_NE(c, nullptr);
    return *c;
}

InGameBottomBarController& InGameScene::bar() { return *controller().letterBarController; }

// On a failed load every log line is reported first, so the cause shows up next to the failure.
// ASSERT_TRUE leaves only this function, not the calling test.
void InGameScene::start() {
    const bool loaded = h.loadScene("InGame");
    if (!loaded)
        for (const auto& line : h.log().lines()) ADD_FAILURE() << line.text;
    ASSERT_TRUE(loaded);
    h.stepSeconds(3.05f);
    step(20);
}

int InGameScene::played(const std::string& cue) const {
    const auto clips = sounds->played();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "Audio/" + cue));
}

// Compares the text shown on the letter, so the argument must be in the case the bar displays.
// Empty slots are skipped; without a match the test fails and the caller gets null.
LetterController* InGameScene::barLetter(char16_t upper) {
    for (const auto& letter : bar().letters)
        if (letter && letter->letterText && letter->letterText->text == std::u16string(1, upper)) return letter.get();
    ADD_FAILURE() << "no bar letter " << static_cast<int>(upper);
    return nullptr;
}

Vector2 InGameScene::pointOfBarLetter(char16_t upper) {
    LetterController* letter = barLetter(upper);
    if (!letter) return {};
    return pointer.pointOf(letter->gameObject().path());
}

std::string InGameScene::cellPath(int row, int column) {
    return "BoardCanvas/Board/Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column) + "/SinkingElement";
}

// Gives the cell's world position without its depth. That equals a screen point only while world
// and screen units agree; with a scaled window the caller has to convert it.
Vector2 InGameScene::pointOfCell(int row, int column) {
    const GameObject* cell = h.find("BoardCanvas/Board/Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column));
    if (!cell) {
        ADD_FAILURE() << "no cell " << row << "," << column;
        return {};
    }
    const auto p = cell->transform().position();
    return {p.x, p.y};
}

void InGameScene::pullLetterTo(char16_t upper, Vector2 to, int frames) {
    const Vector2 from = pointOfBarLetter(upper);
    pointer.press(from);
    // Counting from 1 skips the point already pressed and ends exactly on `to`: with 12 frames the
    // first move covers 1/12 of the way and the last 12/12.
    for (int i = 1; i <= frames; ++i)
        pointer.moveTo(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
}

void InGameScene::dropLetterAt(char16_t upper, Vector2 to) {
    pullLetterTo(upper, to);
    pointer.release();
}

bool InGameScene::playByTouch(const std::u16string& own, const std::function<void(const std::string&)>& look) {
    using State = GameplayController::GameState;
    GameplayController& c = controller();
    const auto shownAt = [](const LetterController_3D& tile) {
        const auto p = tile.Text3D->gameObject().transform().position();
        return Vector2{p.x, p.y};
    };
    const auto note = [&look](const std::string& moment) {
        if (look) look(moment);
    };
    int chosen = 0;
    State entered = State::START_OF_GAME;
    // The guard counts passes, not frames, since one pass may play a whole move. It keeps a stuck
    // match from looping forever.
    for (int guard = 0; guard < 4000 && c.currentGameState != State::END_OF_GAME; ++guard) {
        if (c.currentGameState != entered) {
            entered = c.currentGameState;
            note("state " + std::to_string(static_cast<int>(entered)));
        }
        // While a state change is pending or a letter is being locked, a touch would meet a
        // half-finished turn, so only time moves on.
        if (c.newGameState != c.currentGameState || c.isLockingLetter) {
            step();
            continue;
        }
        int cell = -1;
        // Scans row by row and stops at the first free cell: k = 7 is row 1, column 2.
        for (int k = 0; k < 25 && cell < 0; ++k)
            if (c.checkIfPositionIsFree(true, {static_cast<float>(k / 5), static_cast<float>(k % 5)})) cell = k;
        if (cell < 0) {
            ADD_FAILURE() << "no free cell before the end";
            return false;
        }
        const GridPosition position{static_cast<float>(cell / 5), static_cast<float>(cell % 5)};
        const Vector2 target = pointOfCell(cell / 5, cell % 5);
        const int before = c.lettersCountOnBoard();
        Vector2 confirmAt = target;
        if (c.currentGameState == State::LOCAL_PLAYER_CHOOSING_LETTER || c.currentGameState == State::LAST_LETTER_TO_CHOOSE) {
            stepSeconds(0.5f);  // the bar slides in
            // Own letters are used in rotation: with "AB" the picks are A, B, A and so on. `own`
            // must not be empty, because its size is the divisor.
            const Vector2 from = pointOfBarLetter(own[static_cast<size_t>(chosen++) % own.size()]);
            // The first leg goes straight up so the tile leaves the bar before the finger heads
            // for the cell.
            pointer.dragAlong({from, {from.x, from.y + 250}, target}, 6);
        } else if (c.currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER && c.opponentLetterInstance) {
            stepSeconds(0.7f);  // past its reveal spin
            pointer.dragAlong({shownAt(*c.opponentLetterInstance), target}, 6);
            if (c.opponentLetterInstance) confirmAt = shownAt(*c.opponentLetterInstance);
        } else {
            step();
            continue;
        }
        if (!c.currentLockedLetterController_3D || !(c.currentLockedCharPos.position == position)) {
            ADD_FAILURE() << "letter not set on cell " << cell;
            return false;
        }
        step(2);
        note("letter set");
        pointer.tapAt(confirmAt);
        stepSeconds(0.3f);
        pointer.tapAt(confirmAt);
        // Confirming runs an animation, so the count is polled for up to 240 frames. The check
        // after it wants exactly one more letter, and on the intended cell.
        for (int i = 0; i < 240 && c.lettersCountOnBoard() == before; ++i) step();
        if (c.lettersCountOnBoard() != before + 1 || c.checkIfPositionIsFree(true, position)) {
            ADD_FAILURE() << "letter not confirmed on cell " << cell;
            return false;
        }
    }
    if (c.currentGameState != State::END_OF_GAME) ADD_FAILURE() << "the match did not end";
    return c.currentGameState == State::END_OF_GAME;
}

LetterController_3D* InGameScene::tileOut() {
    LetterController* active = bar().activeLetterController.get();
    return active ? active->letterController_3D_Inst.get() : nullptr;
}

int InGameScene::tilesOnBoard() {
    GameObject* board = controller().boardInGame.get();
    int count = 0;
    // A tile marked for destruction can still be found in the hierarchy, so it is left out of the
    // count.
    for (auto* tile : board->getComponentsInChildren<LetterController_3D>(true))
        if (!tile->gameObject().isDestroying()) ++count;
    return count;
}

}  // namespace tallowmir::scenetest
