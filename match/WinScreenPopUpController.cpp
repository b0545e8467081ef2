/*
 * Runs the win screen as a chain in which each step is set off from outside, by a clip's end. At
 * the start the stars held before the win light up and are counted; the opening clip's end uses
 * that count as the place of the new star. The coins follow, then the prompt, and from then on a
 * tap closes the screen. The shared instance lets the animation helper reach the screen.
 */
#include "match/WinScreenPopUpController.h"

#include "backend/RankController.h"
#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;

void WinScreenPopUpController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    // The registry knows the three stars but not this list, which gives PopAnimationIsDone a star
    // by its place.
    starsWon = {firstWonStar, secondWonStar, thirdWonStar};
}

void WinScreenPopUpController::start() {
    instance = this;
    const std::vector<Ref<GameObject>> held{firstStar, secondStar, thirdStar};
    const int stars = RankController::instance ? RankController::instance->playerStars() : 0;
    // Stops one short of the player's stars, because the last one is the star just won. With 3
    // stars, places 0 and 1 light up, activatedStars becomes 2 and the new star is starsWon[2].
    // With 0 or 1 nothing lights up and the new star takes place 0.
    for (int i = 0; i < stars - 1 && i < static_cast<int>(held.size()); ++i) {
        if (held[static_cast<size_t>(i)]) held[static_cast<size_t>(i)]->setActive(true);
        ++activatedStars;
    }
    AudioManager::playCue(AudioManager::YOU_WIN);
}

void WinScreenPopUpController::onDestroy() {
    // A later screen may have taken over the instance, and this one's end must not clear it.
    if (instance.get() == this) instance.reset();
}

void WinScreenPopUpController::setWinAmount(int amount) {
    if (amount == -1) {
        gameObject().destroy();
        return;
    }
    if (amountWonText) amountWonText->text = u"+" + GlobalVars::intToString(amount);
}

void WinScreenPopUpController::PopAnimationIsDone() {
    const size_t place = static_cast<size_t>(activatedStars);
    if (place < starsWon.size() && starsWon[place]) {
        starsWon[place]->setActive(true);
    } else {
        // No place for the new star: its clip will not run, so the coins come at once.
        activateRewardText();
    }
    AudioManager::playCue(AudioManager::STAR_UP);
}

void WinScreenPopUpController::activateRewardText() {
    AudioManager::playCue(AudioManager::MONEY_UP);
    if (rewardHolder) rewardHolder->setActive(true);
}

void WinScreenPopUpController::activateTaptoContinue() {
    if (tapToContinue) tapToContinue->setActive(true);
    Ref<WinScreenPopUpController> self(this);
    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (GameplayController* match = GameplayController::Instance.get(); match && match->wasOpponentRetired)
            match->loadMainMenu();
        // Tested after the call to the match, since the screen may be gone by the time the handler
        // gets here.
        if (!self) return;
        self->gameObject().destroy();
        // From here on a late clip's end finds no win screen to step on.
        instance.reset();
    });
}

void WinScreenPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<WinScreenPopUpController>("WinScreenPopUpController")
        .field("firstStar", &WinScreenPopUpController::firstStar)
        .field("secondStar", &WinScreenPopUpController::secondStar)
        .field("thirdStar", &WinScreenPopUpController::thirdStar)
        .field("firstWonStar", &WinScreenPopUpController::firstWonStar)
        .field("secondWonStar", &WinScreenPopUpController::secondWonStar)
        .field("thirdWonStar", &WinScreenPopUpController::thirdWonStar)
        .field("amountWonText", &WinScreenPopUpController::amountWonText)
        .field("rewardHolder", &WinScreenPopUpController::rewardHolder)
        .field("tapToContinue", &WinScreenPopUpController::tapToContinue)
        .method("PopAnimationIsDone", &WinScreenPopUpController::PopAnimationIsDone)
        .method("activateRewardText", &WinScreenPopUpController::activateRewardText)
        .method("activateTaptoContinue", &WinScreenPopUpController::activateTaptoContinue);
}

}  // namespace tallowmir
