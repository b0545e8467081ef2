/*
 * The pop-up registers itself and plays its sound on waking, before RankController::rankDown fills
 * in the two ranks and the amount. It cannot be tapped away until activateTapToDestroy runs, which
 * RankLostanimationHelper calls.
 */
#include "backend/RankLostPopUpController.h"

#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void RankLostPopUpController::awake() {
    // A newer pop-up takes the slot from an older one, which is why onDestroy clears it only when
    // it still points to the pop-up being destroyed.
    isntance = this;
    engine().dontDestroyOnLoad(gameObject());
    AudioManager::playCue(AudioManager::RANK_DOWN);
}

void RankLostPopUpController::onDestroy() {
    if (isntance.get() == this) isntance.reset();
}

void RankLostPopUpController::setupPopUp(const std::string& previousIcon, const std::string& nextIcon,
                                         const std::u16string& previousName, const std::u16string& nextName, int amount) {
    if (previousRankImage) previousRankImage->sprite = previousIcon;
    if (nextRankImage) nextRankImage->sprite = nextIcon;
    if (previousRankText) previousRankText->text = previousName;
    if (nextRankText) nextRankText->text = nextName;
    // The minus sign is added here, so the amount is passed as the size of the loss, without a
    // sign.
    if (rewardText) rewardText->text = u"-" + GlobalVars::intToString(amount);
}

void RankLostPopUpController::activateTapToDestroy() {
    // The tap handler holds a Ref instead of a bare this, so a tap that comes after the pop-up is
    // gone does nothing.
    platform::engine::Ref<RankLostPopUpController> self(this);
    makeTappable(gameObject(), [self] {
        if (self) self->gameObject().destroy();
    });
}

void RankLostPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<RankLostPopUpController>("RankLostPopUpController")
        .field("previousRankImage", &RankLostPopUpController::previousRankImage)
        .field("nextRankImage", &RankLostPopUpController::nextRankImage)
        .field("previousRankText", &RankLostPopUpController::previousRankText)
        .field("nextRankText", &RankLostPopUpController::nextRankText)
        .field("rewardText", &RankLostPopUpController::rewardText)
        .method("activateTapToDestroy", &RankLostPopUpController::activateTapToDestroy);
}

}  // namespace tallowmir
