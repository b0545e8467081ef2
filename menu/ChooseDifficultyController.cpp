/*
 * Connects the practice pop-up's two sliders to the global settings and to the rows of marks that
 * show the choice. awake copies the globals into the sliders, and each slider change then runs the
 * other way: slider to field, field to global, marks redrawn. Starting sets single-player mode,
 * prepares the dictionary and loading overlay, and leaves the scene change to a delayed routine.
 * The menu's touch block is raised in awake and released by start or cancel, with one flag shared
 * between them.
 */
#include "menu/ChooseDifficultyController.h"

#include <cmath>

#include "frontend/AudioManager.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

namespace {
// Rounds to the nearest step, so 1.6 gives 2. A missing slider reads as 0, which selects the first
// mark in its row.
int wholeValue(const platform::engine::Ref<platform::ui::Slider>& slider) {
    return slider ? static_cast<int>(std::lround(slider->value())) : 0;
}

// An index outside the list changes nothing: with five marks, 5 returns early and the previous
// mark stays lit.
void showExactly(int chosen, std::initializer_list<platform::engine::GameObject*> marks) {
    if (chosen < 0 || chosen >= static_cast<int>(marks.size())) return;
    int i = 0;
    for (platform::engine::GameObject* mark : marks) {
        // A missing mark is skipped but still counted, so the ones after it keep their positions.
        if (mark) mark->setActive(i == chosen);
        ++i;
    }
}
}  // namespace

void ChooseDifficultyController::awake() {
    difficultyChosen = GlobalVars::AI_DifficultyChosed();
    timerChosen = GlobalVars::timerChosen;
    // Set without notifying, so that opening the pop-up writes nothing back.
    if (difficultySlider) difficultySlider->setValueWithoutNotify(static_cast<float>(difficultyChosen));
    if (timerSlider) timerSlider->setValueWithoutNotify(static_cast<float>(timerChosen));
    // Needs exactly one matching lower call, which blockLowered ensures.
    MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    lightUpRadioButtons();
}

void ChooseDifficultyController::difficultyChosed() {
    difficultyChosen = wholeValue(difficultySlider);
    GlobalVars::setAI_DifficultyChosed(difficultyChosen);
    lightUpRadioButtons();
}

void ChooseDifficultyController::timerChosed() {
    timerChosen = wholeValue(timerSlider);
    GlobalVars::timerChosen = timerChosen;
    lightUpRadioButtons();
}

// Marks follow the sliders, not the stored fields, so awake must set the sliders before calling
// this. The order of each list is the mapping: difficulty 0 lights easy and 4 obscene, while timer
// 2 lights the 30-second mark.
void ChooseDifficultyController::lightUpRadioButtons() {
    showExactly(wholeValue(difficultySlider), {easyRadioButton.get(), mediumRadioButton.get(), hardRadioButton.get(),
                                               insaneRadioButton.get(), obsceneRadioButton.get()});
    showExactly(wholeValue(timerSlider),
                {infinityRadioButton.get(), sec45RadioButton.get(), sec30RadioButton.get(), sec15RadioButton.get()});
}

void ChooseDifficultyController::startButtonClicked() {
    // A second press during the delay before the scene change would otherwise add another overlay
    // and another load.
    if (starting) return;
    starting = true;
    // Set before the match scene is requested, so it is already in place when that scene loads.
    GlobalVars::isSinglePlayer = true;
    AudioManager::playCue(AudioManager::OPPONENT_FOUND);
    // Reached without a language step (a developer's --scene MainMenu): the match still needs words.
    if (!GlobalVars::loadDictionaryDone) GlobalVars::loadDictionary();
    if (platform::engine::GameObject* overlay = engine().instantiate(LoadingSceneController::kTemplatePath))
        if (auto* loading = overlay->getComponentInChildren<LoadingSceneController>(true))
            loading->selectSplash(LoadingSceneController::LoadingSceneOptions::PRACTICE_SPLASH);
    // Only starts the routine and returns, so the touch block below is lowered before the delay
    // has passed.
    loadGameScene();
    if (!blockLowered) {
        blockLowered = true;
        MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    }
}

void ChooseDifficultyController::cancelButtonClicked() {
    // After a start the block is already lowered, and lowering it again would unbalance the raise
    // in awake.
    if (!blockLowered) {
        blockLowered = true;
        MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
    }
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    gameObject().destroy();
}

void ChooseDifficultyController::loadGameScene() { startRoutine(loadMatch()); }

platform::engine::Routine ChooseDifficultyController::loadMatch() {
    // The wait comes after the overlay has been created, leaving it 0.3 seconds before the scene
    // load is requested.
    co_await waitSeconds(kMatchDelaySeconds);
    engine().loadScene(kMatchScene);
}

void ChooseDifficultyController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ChooseDifficultyController>("ChooseDifficultyController")
        .field("difficultySlider", &ChooseDifficultyController::difficultySlider)
        .field("timerSlider", &ChooseDifficultyController::timerSlider)
        .field("easyRadioButton", &ChooseDifficultyController::easyRadioButton)
        .field("mediumRadioButton", &ChooseDifficultyController::mediumRadioButton)
        .field("hardRadioButton", &ChooseDifficultyController::hardRadioButton)
        .field("insaneRadioButton", &ChooseDifficultyController::insaneRadioButton)
        .field("obsceneRadioButton", &ChooseDifficultyController::obsceneRadioButton)
        .field("infinityRadioButton", &ChooseDifficultyController::infinityRadioButton)
        .field("sec45RadioButton", &ChooseDifficultyController::sec45RadioButton)
        .field("sec30RadioButton", &ChooseDifficultyController::sec30RadioButton)
        .field("sec15RadioButton", &ChooseDifficultyController::sec15RadioButton)
        .method("difficultyChosed", &ChooseDifficultyController::difficultyChosed)
        .method("timerChosed", &ChooseDifficultyController::timerChosed)
        .method("startButtonClicked", &ChooseDifficultyController::startButtonClicked)
        .method("cancelButtonClicked", &ChooseDifficultyController::cancelButtonClicked)
        .method("loadGameScene", &ChooseDifficultyController::loadGameScene);
}

}  // namespace tallowmir
