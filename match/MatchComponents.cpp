/*
 * Gathers into one call the component registrations that the match scene needs. The frontend and
 * backend groups go in first through their own functions, then the match types one at a time, with
 * the customisation group and some startup, frontend and online types among them. No state is kept
 * here; the registry passed in receives everything.
 */
#include "match/MatchComponents.h"

#include "backend/BackendComponents.h"
#include "customisation/CustomisationComponents.h"
#include "frontend/AlertMessagePopUpController.h"
#include "frontend/AudioManager.h"
#include "frontend/FrontendComponents.h"
#include "frontend/QuestionPopUpController.h"
#include "match/DrawScreenPopUpcontroller.h"
#include "match/EmoteSystemController.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/InstructionsHandler.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "match/LoseScreenAnimationHelper.h"
#include "match/LoseScreenPopUpController.h"
#include "match/LoseScreenPracticePopUpController.h"
#include "match/ScoreAnimationHelper.h"
#include "match/SinkingElementController.h"
#include "match/TimerController.h"
#include "match/TutorialController.h"
#include "match/WinScreenAnimationHelper.h"
#include "match/WinScreenPopUpController.h"
#include "match/WinScreenPracticePopUpController.h"
#include "match/WordsFoundOnGridController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/IngameInformationPopUpController.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/LoadingSceneController.h"

namespace tallowmir {

void registerMatchComponents(platform::engine::ComponentRegistry& registry) {
    registerFrontendComponents(registry);
    registerBackendComponents(registry);
    // A registerType call adds its class under a text name, together with the fields and methods
    // it exposes. ScoreAnimationHelper, for example, exposes one method, while
    // SinkingElementController exposes none. A new match component needs its header above and a
    // line of its own here.
    GameplayController::registerType(registry);
    TimerController::registerType(registry);
    InGameBottomBarController::registerType(registry);
    LetterController::registerType(registry);
    LetterController_3D::registerType(registry);
    SinkingElementController::registerType(registry);
    InstructionsHandler::registerType(registry);
    ScoreAnimationHelper::registerType(registry);
    EmoteSystemController::registerType(registry);
    WordsFoundOnGridController::registerType(registry);
    WinScreenPopUpController::registerType(registry);
    LoseScreenPopUpController::registerType(registry);
    WinScreenPracticePopUpController::registerType(registry);
    LoseScreenPracticePopUpController::registerType(registry);
    DrawScreenPopUpcontroller::registerType(registry);
    WinScreenAnimationHelper::registerType(registry);
    LoseScreenAnimationHelper::registerType(registry);
    // This is a group function like the two at the top, so a type that it already covers needs no
    // line of its own in this list.
    registerCustomisationComponents(registry);
    LoadingSceneController::registerType(registry);
    AudioManager::registerType(registry);
    AlertMessagePopUpController::registerType(registry);
    QuestionPopUpController::registerType(registry);
    InGameMultiplayerEventHandler::registerType(registry);
    IngameInformationPopUpController::registerType(registry);
}

}  // namespace tallowmir
