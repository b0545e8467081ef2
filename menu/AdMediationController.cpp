/*
 * Fetches the app configuration once at the start, falls back to the shipped default, and acts on
 * it. The text is parsed into adsData, which sets the promotion and the order of ad networks, asks
 * the first network for a video and schedules the update and rating checks. Both checks read
 * adsData later, so they do nothing without its version settings. The static ad calls go through
 * the live instance to the first network, and the outcome reaches listeners as an approved or
 * failed event.
 */
#include "menu/AdMediationController.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include "frontend/PopUpQueueController.h"
#include "frontend/RateBoxController.h"
#include "frontend/UpdateAvailableController.h"
#include "menu/AdNetworkClass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/engine/TextResources.h"
#include "platform/services/ServiceConnection.h"
#include "platform/services/WebRequestClient.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {
// The app's version may be held as dotted text or as its computed number: a configured "1.2.3"
// matches both "1.2.3" and "120003000".
bool sameVersion(const std::string& app, const std::string& configured) {
    if (app == configured) return true;
    const auto number = AdMediation::versionNumberOf(configured);
    return number && app == std::to_string(*number);
}
}  // namespace

void AdMediationController::awake() { engine().dontDestroyOnLoad(gameObject()); }

void AdMediationController::start() {
    // A second controller, as when its scene loads again, removes itself before it can fetch the
    // configuration a second time.
    if (instance && instance.get() != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    startRoutine(loadConfiguration());
}

void AdMediationController::onDestroy() {
    // A duplicate that destroys itself in start also comes through here and must leave the first
    // controller's instance alone.
    if (instance.get() == this) instance.reset();
}

platform::engine::Routine AdMediationController::loadConfiguration() {
    bool trusted = false;
    // A text that is already set skips the request and leaves the flag false, so it can't force an
    // update.
    if (gameAdsXML.empty()) {
        if (platform::services::ServiceConnection* connection = platform::services::ServiceConnection::current()) {
            const std::string url = connection->settings().webHost + kConfigurationPath;
            // Shared with the callbacks, which may outlive this routine.
            struct Answer {
                bool arrived = false;
                std::string body;
            };
            auto answer = std::make_shared<Answer>();
            connection->web().postForm(
                url, {{"Cache-Control", "no-cache, no-store, must-revalidate"}, {"gameID", kGameId}},
                [answer](const platform::services::HttpAnswer& reply) {
                    answer->body = reply.body;
                    answer->arrived = true;
                },
                [answer](const platform::services::ServiceError&) { answer->arrived = true; });
            while (!answer->arrived) co_await nextFrame();
            // A failed request also counts as arrived but leaves the body empty, which leads to
            // the default below.
            gameAdsXML = answer->body;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            trusted = url.rfind("https://", 0) == 0;
        }
    }
    // Reached without a connection, after a failed request and after an empty reply alike.
    if (gameAdsXML.empty()) {
        Log::warning("URL mediation is empty or not reachable... Loading Default XML mediation");
        // If the resource is missing too, the text stays empty, parsing gives none and no check is
        // scheduled.
        gameAdsXML = platform::engine::TextResources::load(kDefaultResource).value_or("");
        trusted = true;
    }
    configurationTrusted = trusted;
    useConfiguration(gameAdsXML);
}

void AdMediationController::useConfiguration(const std::string& text) {
    adsData = AdMediation::parse(text);
    if (!adsData) return;
    if (adsData->appOptions && adsData->appOptions->activatedPromotion)
        GlobalVars::setActivatedPromotion(platform::engine::fromUtf8(*adsData->appOptions->activatedPromotion));
    if (adsData->rewardedAds && adsData->rewardedAds->adsOrder) {
        // Emptied first, so that a new configuration replaces the order instead of adding to it.
        // The names are split at '#': "a#b" gives "a" and "b".
        rewardedAdNetworksOrder.clear();
        const std::string& order = *adsData->rewardedAds->adsOrder;
        size_t from = 0;
        while (true) {
            const size_t hash = order.find('#', from);
            rewardedAdNetworksOrder.push_back(order.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
            if (hash == std::string::npos) break;
            from = hash + 1;
        }
    }
    if (!AdNetworkClassesArr.empty() && AdNetworkClassesArr.front()) AdNetworkClassesArr.front()->cashRewardedAd();
    // The checks are started by name, so these strings must stay in step with the names in
    // registerType.
    invoke("checkForUpdate", kDecisionDelay);
    invoke("checkForRateBox", kDecisionDelay);
}

void AdMediationController::checkForUpdate() {
    if (!adsData || !adsData->appVersion) return;
    AdMediation::AppVersion& version = *adsData->appVersion;
    // The literal text "null" stands for no version and ends the check, as does an unset field on
    // the next line, which guards the dereferences below.
    if (version.versionNumber == std::string("null")) return;
    if (!version.versionNumber || !version.PREVIOUSversionNumber || !version.versionNumberInReview) return;
    const std::string app = platform::engine::toUtf8(GlobalVars::appVersion);
    // A dotted version that can't be turned into a number ends the check, so a garbled
    // configuration brings up no prompt.
    for (const std::string* v : {&*version.versionNumber, &*version.versionNumberInReview, &*version.PREVIOUSversionNumber})
        if (v->find('.') != std::string::npos && !AdMediation::versionNumberOf(*v)) return;
    // The version in review counts as current, so a build that is ahead of the released one isn't
    // asked to update.
    if (sameVersion(app, *version.versionNumber) || sameVersion(app, *version.versionNumberInReview)) return;
    UpdateAvailablePopUpInst = engine().instantiate(UpdateAvailablePopUpPrefab);
    // The configured setting decides only for the previous version. With 1.3.0 current and 1.2.0
    // previous, an app at 1.2.0 follows forceUpdate, while one at 1.1.0 is always marked for a
    // forced update.
    if (!sameVersion(app, *version.PREVIOUSversionNumber)) version.forceUpdate = "true";
    // An unset forceUpdate compares unequal to the text, so the update is optional.
    bool mandatory = version.forceUpdate == std::string("true");
    if (mandatory && !configurationTrusted) {
        // Only our own https service or the shipped default may lock the game behind an update.
        Log::warning("a forced update from an unchecked configuration address is offered as optional");
        mandatory = false;
    }
    if (UpdateAvailablePopUpInst)
        if (auto* prompt = UpdateAvailablePopUpInst->getComponentInChildren<UpdateAvailableController>(true))
            prompt->showUpdatePopUp(mandatory ? u"In order to play the game you need to Update!" : u"There is a new update available!",
                                    mandatory, version.appleID.value_or(""));
}

void AdMediationController::checkForRateBox() {
    if (!adsData || !adsData->appVersion) return;
    const int launches = GlobalVars::GameLaunchedNum();
    const std::string every = adsData->appVersion->showRateBoxOnHowManyLaunches.value_or("");
    int k = 0;
    const auto [end, error] = std::from_chars(every.data(), every.data() + every.size(), k);
    // A missing setting arrives as an empty text and fails here, as does a number with anything
    // after it.
    if (error != std::errc() || end != every.data() + every.size()) return;
    k = std::abs(k);
    // The test for zero must come before the remainder, which would otherwise divide by zero. With
    // k at 5, the box is due at launches 5, 10, 15 and so on, until the game is rated.
    if (launches == 0 || k == 0 || launches % k != 0 || GlobalVars::isGameRatedWithRateBox) return;
    startRoutine(queueRateBox(adsData->appVersion->appleID.value_or("")));
}

// The id is taken by value because the routine outlives the caller's temporary string while it
// waits.
platform::engine::Routine AdMediationController::queueRateBox(std::string appleId) {
    co_await waitSeconds(kRateBoxDelay);
    // Looked up after the wait, as the queue may have come or gone in the meantime.
    if (!PopUpQueueController::Instance) co_return;
    PopUpQueueController::PopUpQueueObject entry;
    entry.popUp = RateBoxPopUpPrefab;
    platform::engine::Ref<AdMediationController> self = this;
    // Runs when the queue hands over the created box, perhaps long after this routine has ended;
    // hence the copied id and the test of self.
    entry.callback = [self, appleId](platform::engine::GameObject& created) {
        if (self) self->RateBoxPopUpInst = &created;
        if (auto* box = created.getComponentInChildren<RateBoxController>(true))
            box->showRateBoxPopUp(u"Do you want to rate our game?", appleId);
    };
    PopUpQueueController::Instance->addToQueue(std::move(entry));
}

bool AdMediationController::checkIfRewardedAdIsAvailable() {
    if (!instance || instance->AdNetworkClassesArr.empty() || !instance->AdNetworkClassesArr.front()) return false;
    return instance->AdNetworkClassesArr.front()->isRewardedAdLoaded();
}

void AdMediationController::callRewardedAd() {
    Log::info("callRewardedAd from AdMediationController");
    if (!instance || instance->AdNetworkClassesArr.empty() || !instance->AdNetworkClassesArr.front()) return;
    AdNetworkClass& network = *instance->AdNetworkClassesArr.front();
    // Asked again here, whatever checkIfRewardedAdIsAvailable said earlier, because the video's
    // state may have changed since.
    if (network.isRewardedAdLoaded()) {
        network.callRewardedAd();
        return;
    }
    // No video to show: ask for one, and this request counts as failed rather than waiting for ever.
    network.cashRewardedAd();
    rewardedFailed();
}

void AdMediationController::rewardedApproved() { RewardedAdApprovedEvent.raise(); }
void AdMediationController::rewardedFailed() { RewardedAdFailedEvent.raise(); }

void AdMediationController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<AdMediationController>("AdMediationController")
        .field("AdNetworkClassesArr", &AdMediationController::AdNetworkClassesArr)
        .field("UpdateAvailablePopUpPrefab", &AdMediationController::UpdateAvailablePopUpPrefab)
        .field("RateBoxPopUpPrefab", &AdMediationController::RateBoxPopUpPrefab)
        .method("checkForUpdate", &AdMediationController::checkForUpdate)
        .method("checkForRateBox", &AdMediationController::checkForRateBox);
}

}  // namespace tallowmir
