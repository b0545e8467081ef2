/*
 * Steps the lose screen from its stars to the falling star, the coins and the tap that closes it.
 * start lights the stars and works out which one falls, then popUpAnimationdone either starts that
 * fall or goes straight to the coins. After a fall, the next steps come from outside through
 * instance, which is set in start and cleared when the screen closes. The scene fields must be
 * filled before awake, which copies them into the two star lists.
 */
#include "match/LoseScreenPopUpController.h"

#include "backend/RankController.h"
#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

namespace {

// Zero stands both for no stars and for a missing RankController, and either way the star steps
// are skipped.
int heldStars() { return RankController::instance ? RankController::instance->playerStars() : 0; }

}  // namespace

void LoseScreenPopUpController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    stars = {firstStar, secondStar, thirdStar};
    downStars = {firstDownStar, secondDownStar, thirdDownStar};
}

void LoseScreenPopUpController::start() {
    instance = this;
    const int s = heldStars();
    if (s == 0) return;
    // Runs once more than the stars now held, to include the lost one: with 2 held, three stars
    // light up and starToDown goes from -1 to 2, the third star. With 3 held, it ends at 3, past
    // both lists, so no star falls.
    for (int i = 0; i < s + 1; ++i) {
        if (i < static_cast<int>(stars.size()) && stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->setActive(true);
        ++starToDown;
    }
    AudioManager::playCue(AudioManager::YOU_LOSE);
}

void LoseScreenPopUpController::onDestroy() {
    // A newer screen may have taken over instance, and that one must stay registered.
    if (instance.get() == this) instance.reset();
}

void LoseScreenPopUpController::setLoseAmount(int amount, bool isFullFiller) {
    (void)isFullFiller;
    // The minus sign is added here, so the amount is passed as a positive number: 50 shows as
    // "-50".
    if (amountWonText) amountWonText->text = u"-" + GlobalVars::intToString(amount);
}

void LoseScreenPopUpController::wasForfeit() {
    isForfeit = true;
    if (bgFillerForCharacter) bgFillerForCharacter->setActive(false);
    if (characterHighlight) characterHighlight->setActive(false);
    if (fullFiller) fullFiller->setActive(true);
}

void LoseScreenPopUpController::popUpAnimationdone() {
    if (heldStars() == 0) {
        activateRewardHolder();
        return;
    }
    const bool downPlace = starToDown >= 0 && starToDown < static_cast<int>(downStars.size());
    if (downPlace && downStars[static_cast<size_t>(starToDown)]) {
        downStars[static_cast<size_t>(starToDown)]->setActive(true);
    } else {
        // Set before the coins are opened, so the check at the end does not open them and play
        // their sound a second time.
        isRewardHoldreActivated = true;
        activateRewardHolder();
    }
    AudioManager::playCue(AudioManager::STAR_DOWN);
    if (starToDown >= 0 && starToDown < static_cast<int>(stars.size())) {
        if (stars[static_cast<size_t>(starToDown)]) stars[static_cast<size_t>(starToDown)]->setActive(false);
        // The falling star's clip brings the coins.
        if (downPlace) return;
    }
    if (!isRewardHoldreActivated) activateRewardHolder();
}

void LoseScreenPopUpController::activateRewardHolder() {
    AudioManager::playCue(AudioManager::MONEY_DOWN);
    if (rewardHolder) rewardHolder->setActive(true);
}

void LoseScreenPopUpController::activateTapTocontinue() {
    if (tapToContinue) tapToContinue->setActive(true);
    // The tap handler holds a Ref instead of a bare this, so it can tell that the screen has
    // already gone. instance is cleared at once, so later clip events no longer reach the closing
    // screen.
    Ref<LoseScreenPopUpController> self(this);
    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (!self) return;
        self->gameObject().destroy();
        instance.reset();
    });
}

// The three methods are registered by name so that the screen's clips can call them; changing a
// string breaks that step.
void LoseScreenPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LoseScreenPopUpController>("LoseScreenPopUpController")
        .field("firstStar", &LoseScreenPopUpController::firstStar)
        .field("secondStar", &LoseScreenPopUpController::secondStar)
        .field("thirdStar", &LoseScreenPopUpController::thirdStar)
        .field("firstDownStar", &LoseScreenPopUpController::firstDownStar)
        .field("secondDownStar", &LoseScreenPopUpController::secondDownStar)
        .field("thirdDownStar", &LoseScreenPopUpController::thirdDownStar)
        .field("amountWonText", &LoseScreenPopUpController::amountWonText)
        .field("rewardHolder", &LoseScreenPopUpController::rewardHolder)
        .field("tapToContinue", &LoseScreenPopUpController::tapToContinue)
        .field("bgFillerForCharacter", &LoseScreenPopUpController::bgFillerForCharacter)
        .field("characterHighlight", &LoseScreenPopUpController::characterHighlight)
        .field("fullFiller", &LoseScreenPopUpController::fullFiller)
        .method("popUpAnimationdone", &LoseScreenPopUpController::popUpAnimationdone)
        .method("activateRewardHolder", &LoseScreenPopUpController::activateRewardHolder)
        .method("activateTapTocontinue", &LoseScreenPopUpController::activateTapTocontinue);
}

}  // namespace tallowmir
