/*
 * Shows one day of the weekly rewards and carries its claim to the back end. Setup compares the
 * plate's index with the number of rewards collected, modulo seven, and arms the button of the
 * matching plate only; a click then sends a cloud script request. On success the claim is recorded
 * first, then the pop-up closes and the coin pop-up is queued; on failure the same plate is armed
 * again. The counter in GlobalVars decides which day is on offer, so it is advanced here only
 * after the back end has confirmed.
 */
#include "menu/WeeklyRewardsDayPlateController.h"

#include <utility>

#include "backend/CurrencyRewardArgs.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayfabTimeSetFor.h"
#include "frontend/LocalizationDataDictionary.h"
#include "frontend/PopUpQueueController.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/WEeklyRewardsPopUpController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {

constexpr const char* kFillImage = "Fill";

// Tells a plate's parts apart by object name: an image whose object is called "Fill" gets the fill
// sprite, any other the side sprite.
void paint(const std::vector<platform::engine::Ref<platform::ui::Image>>& images, const std::string& fill,
           const std::string& side) {
    for (const auto& image : images)
        if (image) image->sprite = image->gameObject().name() == kFillImage ? fill : side;
}

std::u16string text(const std::string& utf8) { return platform::engine::fromUtf8(utf8); }

// The claim the back end has confirmed, kept whether or not the pop-up still shows: the counter and the
// claim time, saved on the device, then on the cloud, and only then the cloud save read back, so that the
// reload finds the claim already there. The claim time is the device's clock moved onto the server's when
// the server's time is known (the gate measures from it against server time), else the device's own.
void recordClaim(PlayFabManager& manager, const platform::engine::DateTime& deviceNow) {
    const platform::engine::DateTime claimedAt =
        PlayFabManager::isServerTimeReady() ? PlayFabManager::ConvertLocalToPlayfabServerTime(deviceNow) : deviceNow;
    // The claim time and the counter are both set before SaveGameData, so that one save holds the
    // two together.
    GlobalVars::lastGameLaunchedServerTime = GlobalVars::DateTimeParseToString(claimedAt);
    // The counter is raised without wrapping; setupDayPlate takes the remainder. Going from 6 to 7
    // completes a week, and 7 % 7 = 0 offers the first plate again.
    GlobalVars::setDailyRewardsCollectedNum(GlobalVars::dailyRewardsCollectedNum() + 1);
    Log::info("weekly reward claimed: " + std::to_string(GlobalVars::dailyRewardsCollectedNum()) + " rewards (" +
              platform::engine::toUtf8(GlobalVars::_dailyRewardsCollectedNum) + ")");
    GlobalVars::SaveGameData();
    manager.SetTimeFromPlayfab(PlayfabTimeSetFor::gameStartedLastTime);
    platform::engine::Ref<PlayFabManager> reload(&manager);
    manager.SetUserData([reload] {
        if (reload) reload->GetUserData();
    });
}

}  // namespace

// Looked up afresh on each call and null once the pop-up is gone, so callers test the result.
WEeklyRewardsPopUpController* WeeklyRewardsDayPlateController::popUp() const { return WEeklyRewardsPopUpController::instance.get(); }

void WeeklyRewardsDayPlateController::setupDayPlate(int gold, int numberInList, std::function<void()> closingCallback) {
    // With 9 rewards collected this is 2: plates 0 and 1 read COLLECTED, plate 2, labelled DAY 3,
    // can be claimed, and plates 3 to 6 read PENDING.
    const int day = GlobalVars::dailyRewardsCollectedNum() % 7;
    valueAmount = gold;
    if (dayText) dayText->text = text("DAY " + std::to_string(numberInList + 1));
    if (rewardText) rewardText->text = text(std::to_string(gold) + " ") + LocalizationDataDictionary::GetLocalizedText(u"GOLD");
    if (plateButton) {
        // Starting from a disabled button without listeners lets setup run again without stacking
        // clicks; only the claimable day is switched back on, by offerClaim.
        plateButton->onClick.removeAllListeners();
        plateButton->interactable = false;
    }
    const WEeklyRewardsPopUpController* sprites = popUp();
    if (numberInList == day) {
        valueToGive = gold;
        if (collectRewardText) collectRewardText->text = u"COLLECT";
        // The claim is offered before the sprites are looked at, so the reward can be collected
        // even when there is no pop-up to take them from.
        offerClaim(numberInList, std::move(closingCallback));
        if (sprites) paint(collectRewardPlate, sprites->rewardPlateFill, sprites->rewardPlateSide);
        return;
    }
    if (collectRewardText) collectRewardText->text = numberInList < day ? u"COLLECTED" : u"PENDING";
    if (!sprites) return;
    // Reached only by plates that cannot be claimed; the claimable plate's button keeps the images
    // it has.
    paint(collectRewardButton, sprites->inactiveButtonFill, sprites->inactiveButtonSide);
    if (numberInList < day) paint(collectRewardPlate, sprites->collectedPlateFill, sprites->collectedPlateSide);
    else paint(collectRewardPlate, sprites->pendingPlateFill, sprites->pendingPlateSide);
}

// Arms the button for one claim. Both the setup and a failed claim come through here, and the
// listener holds the day and the closing callback, so a retry repeats the same request.
void WeeklyRewardsDayPlateController::offerClaim(int dayIndex, std::function<void()> closingCallback) {
    if (!plateButton) return;
    plateButton->interactable = true;
    platform::engine::Ref<WeeklyRewardsDayPlateController> self(this);
    plateButton->onClick.addListener([self, dayIndex, closingCallback = std::move(closingCallback)] {
        if (!self) return;
        // One claim per plate: the click is taken away before the claim starts.
        self->plateButton->onClick.removeAllListeners();
        self->collectReward(dayIndex, closingCallback);
    });
}

void WeeklyRewardsDayPlateController::collectReward(int dayIndex, std::function<void()> closingCallback) {
    // Set while a request is under way and cleared by either outcome, so one plate cannot have two
    // claims running.
    if (claiming) return;
    PlayFabManager* manager = PlayFabManager::Instance;
    if (!manager) {
        Log::error("no back-end client: the weekly reward cannot be claimed");
        // No request has been sent at this point, so the plate is simply armed again for another
        // try.
        claimFailed(dayIndex, std::move(closingCallback));
        return;
    }
    claiming = true;
    // The script's reward name counts days from one, like the label: index 2 becomes "daily3".
    const CurrencyRewardArgs args{platform::engine::toUtf8(manager->PlayFabId), PlayFabManager::GOLD_COINS_CURRENCY,
                                  "daily" + std::to_string(dayIndex + 1)};
    // The plate and the client can each disappear while the answer is on its way, so they are held
    // and tested separately. The engine is captured too, because the clock is still needed when
    // the plate no longer exists.
    platform::engine::Ref<WeeklyRewardsDayPlateController> self(this);
    platform::engine::Ref<PlayFabManager> client(manager);
    platform::engine::Engine* game = &engine();
    manager->executeCloudScript(
        PlayFabManager::CURRENCY_HANDLER, nlohmann::json(args),
        [self, client, game, dayIndex, closingCallback] {
            // Recording depends on the client alone and comes first, so a confirmed claim is kept
            // even if the plate has gone.
            if (client) recordClaim(*client, game->time().utcNow());
            if (self) self->claimConfirmed(dayIndex, closingCallback);
        },
        false,
        [self, client, dayIndex, closingCallback] {
            // A failed claim has recorded nothing, so there is nothing to undo when the plate is
            // gone.
            if (!self) return;
            // The notice needs both the client's template and a live pop-up; without either it is
            // left out, but the plate is still armed again.
            if (client && self->popUp()) self->popUp()->showClaimError(client->cloudErrorPopUp);
            self->claimFailed(dayIndex, closingCallback);
        });
}

void WeeklyRewardsDayPlateController::claimConfirmed(int, const std::function<void()>& closingCallback) {
    claiming = false;
    // Starts the closing of the pop-up, which is then looked up again because the coin pop-up's
    // template is read from it.
    if (closingCallback) closingCallback();
    WEeklyRewardsPopUpController* owner = popUp();
    // The claim has already been recorded by now, so returning here skips only the display of the
    // coins.
    if (!owner || owner->getCoinsPopUp.empty() || !PopUpQueueController::Instance) {
        Log::warning("no coin pop-up or no pop-up queue: the weekly reward's coins are not shown");
        return;
    }
    PopUpQueueController::PopUpQueueObject coins;
    coins.popUp = owner->getCoinsPopUp;
    coins.priority = 8;
    // Copied out of the plate because the queue may call back after the plate has been destroyed
    // with its pop-up.
    const int amount = valueAmount;
    coins.callback = [amount](platform::engine::GameObject& made) {
        if (auto* popUp = made.getComponentInChildren<GetCoinsPopUpController>(true)) popUp->setupAmount(amount);
    };
    PopUpQueueController::Instance->addToQueue(std::move(coins));
}

void WeeklyRewardsDayPlateController::claimFailed(int dayIndex, std::function<void()> closingCallback) {
    // Nothing was paid: the plate stays the day to claim.
    claiming = false;
    // The claiming flag has to be down before the next click, or collectReward would return at
    // once and the plate would do nothing.
    offerClaim(dayIndex, std::move(closingCallback));
}

void WeeklyRewardsDayPlateController::registerType(platform::engine::ComponentRegistry& registry) {
    // Only the scene references are registered; the amounts and the claim state are filled in at
    // run time.
    registry.add<WeeklyRewardsDayPlateController>("WeeklyRewardsDayPlateController")
        .field("collectRewardButton", &WeeklyRewardsDayPlateController::collectRewardButton)
        .field("collectRewardPlate", &WeeklyRewardsDayPlateController::collectRewardPlate)
        .field("collectRewardText", &WeeklyRewardsDayPlateController::collectRewardText)
        .field("dayText", &WeeklyRewardsDayPlateController::dayText)
        .field("rewardText", &WeeklyRewardsDayPlateController::rewardText)
        .field("plateButton", &WeeklyRewardsDayPlateController::plateButton);
}

}  // namespace tallowmir
