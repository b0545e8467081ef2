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
#include "startup/GlobalVars.h"

namespace tallowmir::scenetest {

using platform::engine::GameObject;
using platform::engine::Vector2;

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

    auto randomSource = std::make_unique<tests::ScriptedRandom>();
    scripted = randomSource.get();
    // The opponent's random outfit (face, head, upper, bottom) is drawn before the first chooser.
    for (int draw = 0; draw < 4; ++draw) scripted->pushInt(draw);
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
    for (int i = 1; i <= frames; ++i)
        pointer.moveTo(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
}

void InGameScene::dropLetterAt(char16_t upper, Vector2 to) {
    pullLetterTo(upper, to);
    pointer.release();
}

LetterController_3D* InGameScene::tileOut() {
    LetterController* active = bar().activeLetterController.get();
    return active ? active->letterController_3D_Inst.get() : nullptr;
}

int InGameScene::tilesOnBoard() {
    GameObject* board = controller().boardInGame.get();
    int count = 0;
    for (auto* tile : board->getComponentsInChildren<LetterController_3D>(true))
        if (!tile->gameObject().isDestroying()) ++count;
    return count;
}

}  // namespace tallowmir::scenetest
