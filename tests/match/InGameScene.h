#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "match/GameplayController.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Vector2.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScriptedRandom.h"

namespace tallowmir {
class InGameBottomBarController;
class LetterController;
class LetterController_3D;
}  // namespace tallowmir

namespace tallowmir::scenetest {

// The shipped "InGame" scene and its templates, loaded from assets/ for a practice match against the bot,
// with a finger on the screen and the sounds recorded.
class InGameScene {
public:
    // firstChooserRoll below 50 lets the player choose first.
    explicit InGameScene(int firstChooserRoll = 10);
    ~InGameScene();

    tests::SceneHarness& harness() { return h; }
    tests::PointerDriver& finger() { return pointer; }
    tests::ScriptedRandom& random() { return *scripted; }
    GameplayController& controller();
    InGameBottomBarController& bar();
    platform::engine::GameObject* find(std::string_view path) const { return h.find(path); }

    // Loads the scene and runs past the start wait into the first state.
    void start();
    void step(int frames = 1) { h.step(frames); }
    void stepSeconds(float seconds) { h.stepSeconds(seconds); }

    // How often a cue has been played.
    int played(const std::string& cue) const;

    // Screen points of a bar letter (by its letter) and of a cell of the player's board.
    LetterController* barLetter(char16_t upper);
    platform::engine::Vector2 pointOfBarLetter(char16_t upper);
    platform::engine::Vector2 pointOfCell(int row, int column);
    static std::string cellPath(int row, int column);

    // The finger presses the bar letter, pulls it up and carries its tile to `to`, keeping it pressed.
    void pullLetterTo(char16_t upper, platform::engine::Vector2 to, int frames = 12);
    // The same and lifts the finger there.
    void dropLetterAt(char16_t upper, platform::engine::Vector2 to);
    // Plays the player's side by touch until END_OF_GAME: each own letter (from `own`, in turn, at the start
    // of the bar) is pulled out of the bar and each of the opponent's letters carried from below the board,
    // onto the next free cell, and double-tapped where it shows. `look` runs on entering every state and
    // while each letter is set, before it is confirmed. False, with the failure, when a move does not land.
    bool playByTouch(const std::u16string& own, const std::function<void(const std::string& moment)>& look = {});
    // The tile that the bar's active letter has out, if any.
    LetterController_3D* tileOut();
    // Every tile under the player's board and its cells.
    int tilesOnBoard();

private:
    tests::SceneHarness h;
    tests::PointerDriver pointer;
    tests::ScriptedRandom* scripted = nullptr;
    platform::audio::RecordingAudioBackend* sounds = nullptr;
};

// Puts the static state a match touches back to a practice match's defaults.
void resetStatics();

}  // namespace tallowmir::scenetest
