/*
 * Checks how the XML configuration is read and what the menu does with it: the update prompt, the
 * rate box, the start of the ad network and a rewarded video. The first two tests call
 * AdMediation's static functions on plain text. The others run in the menu scene, and two of them
 * overwrite the controller's static adsData before calling one check directly. Results are then
 * read from the scene as prompts, queue counts or event counters, so time is stepped between cause
 * and expectation.
 */
#include <gtest/gtest.h>

#include "frontend/PopUpQueueController.h"
#include "frontend/UpdateAvailableController.h"
#include "menu/AdMediation.h"
#include "menu/AdMediationController.h"
#include "menu/StandInAdNetworkController.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

// AppVersion leaves out appleID and there is no AppOptions, which feeds the two unset checks. The
// Extra element shows that an unknown element does not make the parse fail.
const std::string kGood = R"(<?xml version="1.0"?><AdMediation><RewardedAds><AdsOrder>A#B</AdsOrder></RewardedAds>
<AppVersion><forceUpdate>false</forceUpdate><versionNumber>1.0.4</versionNumber></AppVersion><Extra>x</Extra></AdMediation>)";

TEST(AppConfiguration, ReadsOnlyAWellFormedConfigurationOfItsOwnShape) {
    const auto good = AdMediation::parse(kGood);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->rewardedAds->adsOrder, "A#B");
    EXPECT_EQ(good->appVersion->versionNumber, "1.0.4");
    EXPECT_FALSE(good->appVersion->appleID) << "a missing element stays unset";
    EXPECT_FALSE(good->appOptions);

    // Every text here must make parse return an empty result. In the size row the padding alone is
    // kMaxTextSize characters, so the 27 characters of the two tags push it over the limit.
    struct Refused {
        const char* about;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"malformed", "<AdMediation><AppVersion></AdMediation>"},
        {"another root", "<Config><AppVersion/></Config>"},
        {"a document type with an entity",
         R"(<?xml version="1.0"?><!DOCTYPE AdMediation [<!ENTITY big "aaaaaaaaaa">]><AdMediation><AppOptions><ActivatedPromotion>&big;</ActivatedPromotion></AppOptions></AdMediation>)"},
        {"an external entity", R"(<!DOCTYPE a SYSTEM "file:///etc/passwd"><AdMediation/>)"},
        {"over the size limit", "<AdMediation>" + std::string(AdMediation::kMaxTextSize, ' ') + "</AdMediation>"},
    };
    for (const Refused& r : refused) EXPECT_FALSE(AdMediation::parse(r.text)) << r.about;
}

TEST(AppConfiguration, VersionNumbersWeighTheirPartsByTheirSize) {
    // The order is not the usual one: a middle part of 2 outranks a middle part of 12. Versions
    // therefore have to be compared through versionNumberOf and not part by part.
    EXPECT_GT(*AdMediation::versionNumberOf("1.2.3"), *AdMediation::versionNumberOf("1.12.3"));
    EXPECT_EQ(AdMediation::versionNumberOf("1.0.3"), 100003000);
    // Text without dots gives the number 0, while a wrong count of parts or a part that is no
    // number gives no value at all. A caller has to keep these two results apart.
    EXPECT_EQ(AdMediation::versionNumberOf("nodots"), 0);
    EXPECT_FALSE(AdMediation::versionNumberOf("1.2")) << "two parts";
    EXPECT_FALSE(AdMediation::versionNumberOf("1.x.3"));
    EXPECT_TRUE(AdMediation::versionNumberOf("99.999.9999")) << "wraps instead of failing";
}

class AppConfigurationMenu : public MainMenuFixture {
protected:
    AdMediationController& ads() { return *AdMediationController::instance; }
    UpdateAvailableController* prompt() { return h.engine().findObjectOfType<UpdateAvailableController>(); }
    // Replaces the whole static configuration, so nothing of an earlier row stays behind.
    // AppVersion takes its fields in another order than the arguments: force, previous, version,
    // review.
    void configure(const char* version, const char* previous, const char* review, const char* force, bool trusted) {
        AdMediation data;
        data.appVersion = AdMediation::AppVersion{std::string(force), std::string(previous), std::string(version), std::string(review),
                                                  std::string("3"), std::string("0")};
        AdMediationController::adsData = data;
        AdMediationController::configurationTrusted = trusted;
    }
};

TEST_F(AppConfigurationMenu, TheUpdatePromptFollowsTheVersionsAndOnlyTrustedAddressesForceIt) {
    // Neighbouring rows isolate one input each. The two still playable rows differ only in force,
    // which turns optional into mandatory. The two too old rows differ only in trusted, which
    // turns mandatory back into optional. Raising previous from 1.0.3 to 1.0.4, with the rest
    // equal, also makes the optional prompt mandatory.
    struct Case {
        const char* about;
        const char* version;
        const char* previous;
        const char* review;
        const char* force;
        bool trusted;
        int shown;  // -1 none, 0 optional, 1 mandatory
    } cases[] = {
        {"up to date", "1.0.3", "1.0.0", "1.0.5", "false", true, -1},
        {"the version in review", "1.0.5", "1.0.0", "1.0.3", "false", true, -1},
        {"still playable: optional", "1.0.5", "1.0.3", "1.0.6", "false", true, 0},
        {"still playable, forced by the configuration", "1.0.5", "1.0.3", "1.0.6", "true", true, 1},
        {"too old: mandatory", "1.0.5", "1.0.4", "1.0.6", "false", true, 1},
        {"too old, from an unchecked address: optional", "1.0.5", "1.0.4", "1.0.6", "false", false, 0},
        {"no check", "null", "1.0.4", "1.0.6", "true", true, -1},
        {"a two-part version ends the check", "1.1", "1.0.4", "1.0.6", "false", true, -1},
    };
    ASSERT_TRUE(AdMediationController::instance);
    for (const Case& c : cases) {
        // The previous row's prompt is destroyed and a frame stepped before the next check.
        // Otherwise prompt() could find the old one, and a row that expects none would fail.
        for (auto* old : h.engine().findObjectsOfType<UpdateAvailableController>()) old->gameObject().destroy();
        h.step();
        configure(c.version, c.previous, c.review, c.force, c.trusted);
        ads().checkForUpdate();
        h.step();
        if (c.shown < 0) {
            EXPECT_EQ(prompt(), nullptr) << c.about;
        } else {
            ASSERT_NE(prompt(), nullptr) << c.about;
            EXPECT_EQ(prompt()->forceUpdate, c.shown == 1) << c.about;
        }
    }
}

TEST_F(AppConfigurationMenu, TheRateBoxIsQueuedOnEveryKthLaunchUntilRated) {
    h.engine().createObject("Queue").addComponent<PopUpQueueController>();
    ASSERT_TRUE(PopUpQueueController::Instance);
    PopUpQueueController::Instance->setIsIngame(true);  // paused: what is queued stays countable
    // A row is due when the launch count is above 0, the interval is a number other than 0, the
    // count divides by it and the game is not rated. For example 4 % 3 leaves 1, so nothing is
    // queued, while 6 % -3 leaves 0, so a negative interval works like a positive one.
    struct Case {
        int launches;
        const char* every;
        bool rated;
        bool due;
    } cases[] = {{0, "3", false, false}, {3, "3", false, true},  {4, "3", false, false}, {6, "-3", false, true},
                 {9, "0", false, false}, {9, "3", true, false},  {12, "x", false, false}};  // the launch count only grows
    for (const Case& c : cases) {
        AdMediation data;
        data.appVersion = AdMediation::AppVersion{};
        data.appVersion->showRateBoxOnHowManyLaunches = std::string(c.every);
        AdMediationController::adsData = data;
        GlobalVars::setGameLaunchedNum(c.launches);
        GlobalVars::isGameRatedWithRateBox = c.rated;
        h.log().clear();
        // Pop-ups of earlier rows are still waiting in the paused queue, so each row looks for
        // growth and not for a fixed count.
        const int before = PopUpQueueController::Instance ? PopUpQueueController::Instance->waitingCount() : 0;
        ads().checkForRateBox();
        // The count is taken after 3.2 s of scene time, which leaves room for a delay between the
        // check and the queueing.
        h.stepSeconds(3.2f);
        const int after = PopUpQueueController::Instance ? PopUpQueueController::Instance->waitingCount() : 0;
        EXPECT_EQ(after > before, c.due) << c.launches << " launches, every " << c.every;
    }
}

TEST_F(AppConfigurationMenu, WithoutAnAnswerTheShippedDefaultIsUsed) {
    // The test's resources hold no default either: nothing is configured, and nothing is shown.
    EXPECT_TRUE(h.log().contains("Loading Default XML mediation"));
    h.stepSeconds(6);
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(AppConfigurationMenu, TheAdNetworkStartsOnlyAfterThePrivacyStepWithThatAnswer) {
    auto* network = h.component<StandInAdNetworkController>("AdMediation");
    ASSERT_NE(network, nullptr);
    GlobalVars::isPrivacyAccepted = false;
    h.stepSeconds(2);
    EXPECT_FALSE(network->isInitialised());
    EXPECT_FALSE(AdMediationController::checkIfRewardedAdIsAvailable());
    // Setting the flag is all the test does; the running scene picks it up within a second and
    // starts the network by itself.
    GlobalVars::isPrivacyAccepted = true;
    h.stepSeconds(1);
    EXPECT_TRUE(network->isInitialised());
    EXPECT_TRUE(network->consent());
}

TEST_F(AppConfigurationMenu, ARewardedVideoThatCannotBeShownCountsAsFailedAndPaysNothing) {
    int failed = 0;
    int approved = 0;
    // The events are static but the counters are locals captured by reference, so these listeners
    // must not be called after the test has ended.
    AdMediationController::RewardedAdFailedEvent.add(*h.engine().find("MenuCanvas"), [&] { ++failed; });
    AdMediationController::RewardedAdApprovedEvent.add(*h.engine().find("MenuCanvas"), [&] { ++approved; });
    AdMediationController::callRewardedAd();
    EXPECT_EQ(failed, 1) << "nothing was loaded to show";
    EXPECT_EQ(approved, 0);
    // The direct call above reported a failure, but the button leaves the count at 1, so it raises
    // no failure event when there is no video.
    menu().onRewardedAdButtonClicked();
    EXPECT_EQ(failed, 1) << "the button does nothing while no video is available";
}

}  // namespace
}  // namespace tallowmir
