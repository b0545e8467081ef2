/*
 * Carries the rank-up pop-up from creation to its closing tap. awake publishes it as the static
 * instance and plays the cue, setupPopUp fills in both ranks, and activateDestroy attaches the tap
 * handler that ends it. Until activateDestroy runs, no handler from here reacts to a tap.
 */
#include "backend/NewRankPopUpController.h"

#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void NewRankPopUpController::awake() {
    instance = this;
    AudioManager::playCue(AudioManager::RANK_UP);
}

void NewRankPopUpController::onDestroy() {
    // Only the registered pop-up clears the reference, so an older one destroyed late does not
    // hide a newer one that has taken its place.
    if (instance.get() == this) instance.reset();
}

void NewRankPopUpController::setupPopUp(const std::u16string& previousName, const std::u16string& newName,
                                        const std::string& previousIcon, const std::string& newIcon) {
    if (previousRankName) previousRankName->text = previousName;
    if (newRankName) newRankName->text = newName;
    if (previousRankImage) previousRankImage->sprite = previousIcon;
    if (newRankImage) newRankImage->sprite = newIcon;
}

void NewRankPopUpController::activateDestroy() {
    // The tap comes later, so the handler holds a Ref and tests it before touching the pop-up.
    platform::engine::Ref<NewRankPopUpController> self(this);
    makeTappable(gameObject(), [self] {
        if (!self) return;
        if (GameplayController* match = GameplayController::Instance.get(); match && match->wasOpponentRetired)
            match->loadMainMenu();
        self->gameObject().destroy();
    });
}

void NewRankPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewRankPopUpController>("NewRankPopUpController")
        .field("previousRankName", &NewRankPopUpController::previousRankName)
        .field("newRankName", &NewRankPopUpController::newRankName)
        .field("previousRankImage", &NewRankPopUpController::previousRankImage)
        .field("newRankImage", &NewRankPopUpController::newRankImage)
        .field("rewardText", &NewRankPopUpController::rewardText)
        .method("activateDestroy", &NewRankPopUpController::activateDestroy);
}

}  // namespace tallowmir
