/*
 * Lets the player cycle through bot levels and move timers and then start a practice match. The
 * choices live in GlobalVars, not in this component, so start() shows what was chosen earlier and
 * each button changes the global before calling showChoices(). startPracticeMatch() sets the match
 * flags, puts up the overlay and leaves the scene change to the loadMatch() routine.
 */
#include "startup/MainMenuPlaceholderController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

namespace {
// The position in each table is the value kept in GlobalVars, so reordering the names changes what
// a stored choice means. kLevels and kTimers must equal the table lengths, as they bound the
// indexing.
constexpr const char16_t* kLevelNames[] = {u"EZPZ BOT", u"MEDIUM BOT", u"HARD BOT", u"INSANE BOT", u"OBSCENE BOT"};
constexpr const char16_t* kTimerNames[] = {u"NO TIMER", u"45 SECONDS", u"30 SECONDS", u"15 SECONDS"};
constexpr int kLevels = 5;
constexpr int kTimers = 4;
}  // namespace

void MainMenuPlaceholderController::start() { showChoices(); }

void MainMenuPlaceholderController::showChoices() {
    const int level = GlobalVars::AI_DifficultyChosed();
    const int timer = GlobalVars::timerChosen;
    // A number outside the table, or an unset text reference, leaves the caption as it was.
    if (levelText && level >= 0 && level < kLevels) levelText->text = kLevelNames[level];
    if (timerText && timer >= 0 && timer < kTimers) timerText->text = kTimerNames[timer];
}

void MainMenuPlaceholderController::nextBotLevel() {
    GlobalVars::setAI_DifficultyChosed((GlobalVars::AI_DifficultyChosed() + 1) % kLevels);
    showChoices();
}

void MainMenuPlaceholderController::nextTimer() {
    // Adding kTimers keeps a stored -1 in range: (-1 + 1 + 4) % 4 = 0. From the last timer, (3 + 1
    // + 4) % 4 = 0 wraps to the first.
    GlobalVars::timerChosen = (GlobalVars::timerChosen + 1 + kTimers) % kTimers;
    showChoices();
}

void MainMenuPlaceholderController::startPracticeMatch() {
    // The flag is not cleared again, so further taps cannot start a second routine.
    if (starting) return;
    starting = true;
    GlobalVars::isSinglePlayer = true;
    GlobalVars::startTutorial = false;
    // Reached without a language step (a developer's --scene MainMenu): the match still needs words.
    if (!GlobalVars::loadDictionaryDone) GlobalVars::loadDictionary();
    // If no overlay can be made, the match still loads, just without a picture.
    if (platform::engine::GameObject* overlay = engine().instantiate(LoadingSceneController::kTemplatePath))
        if (auto* loading = overlay->getComponentInChildren<LoadingSceneController>(true))
            loading->selectSplash(LoadingSceneController::LoadingSceneOptions::PRACTICE_SPLASH);
    startRoutine(loadMatch());
}

platform::engine::Routine MainMenuPlaceholderController::loadMatch() {
    co_await waitSeconds(kMatchDelaySeconds);
    engine().loadScene(kMatchScene);
}

void MainMenuPlaceholderController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<MainMenuPlaceholderController>("MainMenuPlaceholderController")
        .field("levelText", &MainMenuPlaceholderController::levelText)
        .field("timerText", &MainMenuPlaceholderController::timerText)
        .method("nextBotLevel", &MainMenuPlaceholderController::nextBotLevel)
        .method("nextTimer", &MainMenuPlaceholderController::nextTimer)
        .method("startPracticeMatch", &MainMenuPlaceholderController::startPracticeMatch);
}

}  // namespace tallowmir
