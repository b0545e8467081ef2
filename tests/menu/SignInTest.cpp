/*
 * Signs players in through the menu's own panel, as a guest, by registration and by email, and
 * follows what comes next: the naming pop-up, the tutorial match and a rewarded video. SignIn
 * brings up the menu signed out; RewardedVideo builds on it and adds a signed-in, named account.
 * Results are read from alert texts, GlobalVars, the preferences and the services. Answers take
 * several frames to come back, so the tests poll for them with a time limit. Two table tests stand
 * apart and call the address and name rules directly, without a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "frontend/PopUpQueueController.h"
#include "menu/AdMediationController.h"
#include "menu/ChangePlayerNamePopUpController.h"
#include "menu/GetCoinsPopUpController.h"
#include "menu/StandInAdNetworkController.h"
#include "menu/MenuCanvasController.h"
#include "menu/SplashLoginController.h"
#include "platform/engine/TextEncoding.h"
#include "online/InternetCheckController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "startup/LoadingSceneController.h"
#include "tests/menu/MenuOverServicesFixture.h"

namespace tallowmir {
namespace {

// Rules as the table shows them: the address splits at @ into two non-empty parts, with doubled
// signs counting as one, and the last two dot-separated pieces of the domain must not be empty. So
// mail..example.org passes, its last pieces being example and org, while example..org fails on the
// empty piece before org. A space in the first part is accepted.
TEST(EmailCheck, FollowsTheSplitRules) {
    struct Case {
        const char16_t* address;
        bool valid;
    } cases[] = {
        {u"ana@example.org", true},    {u"ana@example", false},       {u"ana@example.", false},
        {u"ana@.org", false},          {u"@example.org", false},      {u"a@b@example.org", false},
        {u"ana@@example.org", true},   {u"ana@example..org", false},  {u"ana@mail..example.org", true},
        {u"an a@example.org", true},   {u"", false},                  {u"ana@x.y.bg", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashLoginController::VerifyEmailAddress(c.address), c.valid) << platform::engine::toUtf8(c.address);
}

// The main menu over the real back-end client and the stand-in services, signed out and online.
class SignIn : public MenuOverServicesFixture {
protected:
    static constexpr const char* kPopUp = "SplashLoginPopUp";

    void SetUp() override {
        MenuOverServicesFixture::SetUp();
        startMenuGame();
        tests::SceneHarness& h = harness();
        ASSERT_TRUE(backEndClientStarted());
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
    }

    SplashLoginController* panel() { return harness().component<SplashLoginController>(kPopUp); }
    std::string path(const std::string& rest) { return std::string(kPopUp) + "/" + rest; }
    // The tap moves the focus and the text is added to what the field already holds; type() alone
    // goes on in the focused field.
    void typeInto(const std::string& field, std::u16string_view text) {
        pointer->tap(path(field));
        pointer->type(text);
    }
    bool interactable(const std::string& button) { return harness().component<platform::ui::Button>(path(button))->interactable; }

};

TEST_F(SignIn, ASignedOutPlayerOnlineGetsThePanelOverAFrozenMenu) {
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(harness().find(kPopUp)->activeSelf());
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
}

TEST_F(SignIn, ANewGuestIsSignedInThePanelGoesAndTheTutorialMatchStarts) {
    pointer->tap(path("LoginButtonsHolder/GuestLoginButton"));
    ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
    EXPECT_TRUE(manager().isLoggedAnonymous);
    ASSERT_TRUE(runUntil([&] { return harness().find(kPopUp) == nullptr; }, 3));
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, 0) << "the panel lowered the block it raised";
    EXPECT_TRUE(runUntil([&] { return harness().engine().activeSceneName() == "InGame"; }, 3))
        << "a new account goes to the tutorial match";
}

TEST_F(SignIn, RegistrationTypedIntoTheFieldsCreatesTheAccount) {
    pointer->tap(path("LoginButtonsHolder/RegisterWithEmailButton"));
    runFor(0.5f);
    const std::string w = "RegisterWithEmailHolder/";
    typeInto(w + "registerEmail_InputField", u"ana@example.org");
    // Five characters are too short; typing t1 next, without a new tap, makes it secret1, which
    // passes the length rule. The confirmation secret2 then differs in its last character, which
    // one backspace and a 1 put right.
    typeInto(w + "registerPass_InputField", u"secre");
    // The form answers on the next frame, so a step comes before each look at the alert or the
    // button.
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(path(w + "RegisterAlert")), "The password entered is too short!");
    pointer->type(u"t1");
    typeInto(w + "registerConfirmPass_InputField", u"secret2");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(path(w + "RegisterAlert")), "Confirm password is not matching!");
    EXPECT_FALSE(interactable(w + "EmailRegisterButton"));
    auto* confirm = harness().component<platform::ui::InputField>(path(w + "registerConfirmPass_InputField"));
    confirm->backspace();
    pointer->type(u"1");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(path(w + "RegisterAlert")), "");
    ASSERT_TRUE(interactable(w + "EmailRegisterButton"));

    pointer->tap(path(w + "EmailRegisterButton"));
    ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
    EXPECT_FALSE(manager().isLoggedAnonymous);
    // Signs in apart from the client with the typed password; an empty id would mean that the
    // account was not found.
    EXPECT_FALSE(accountOf("LoginWithEmailAddress", {{"Email", "ana@example.org"}, {"Password", "secret1"}}).id.empty())
        << "the account exists on the services with that password";
    EXPECT_TRUE(runUntil([&] { return harness().find(kPopUp) == nullptr; }, 3));
}

TEST_F(SignIn, AFailedLoginShowsTheFixedMessageUntilAFieldIsEdited) {
    pointer->tap(path("LoginButtonsHolder/EmailLoginButton"));
    runFor(0.5f);
    const std::string w = "LoginWithEmailHolder/";
    typeInto(w + "loginEmail_InputField", u"nobody@example.org");
    typeInto(w + "loginPass_InputField", u"wrongpass");
    harness().step();
    ASSERT_TRUE(interactable(w + "LoginButton"));
    pointer->tap(path(w + "LoginButton"));
    // The fixture gathers the error, and the alert is read one frame after it arrives.
    ASSERT_TRUE(runUntil([&] { return !loginErrors.empty(); }, 10));
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(path(w + "LoginAlert")), "Invalid email adress or password");
    EXPECT_EQ(harness().find("LoadingPopUp"), nullptr) << "the overlay goes with the failure";
    EXPECT_NE(harness().find(kPopUp), nullptr);
    // One more character clears the alert on the next frame, though the login details are still
    // wrong.
    typeInto(w + "loginPass_InputField", u"x");
    harness().step();
    EXPECT_EQ(pointer->textShownUtf8(path(w + "LoginAlert")), "");
}

TEST_F(SignIn, OfflineTheSubmitSendsNothingAndSaysSo) {
    pointer->tap(path("LoginButtonsHolder/EmailLoginButton"));
    runFor(0.5f);
    const std::string w = "LoginWithEmailHolder/";
    typeInto(w + "loginEmail_InputField", u"ana@example.org");
    typeInto(w + "loginPass_InputField", u"secret1");
    harness().step();
    // Switched off after the fields are filled, so the button is already usable and the refusal
    // comes from the submit itself.
    InternetCheckController::isInternetConnected = false;
    pointer->tap(path(w + "LoginButton"));
    EXPECT_EQ(pointer->textShownUtf8(path(w + "LoginAlert")), "There is no connection with the server! Try again Later.");
    EXPECT_EQ(harness().find("LoadingPopUp"), nullptr) << "no overlay that nothing would remove";
    harness().step(3);
    // The form updates its alert frame by frame, so the text is read again to show that it lasts.
    EXPECT_EQ(pointer->textShownUtf8(path(w + "LoginAlert")), "There is no connection with the server! Try again Later.");
}

}  // namespace
}  // namespace tallowmir

namespace tallowmir {
namespace {

// A signed-in player's rewarded video through the stand-in ad network, from the menu's button.
class RewardedVideo : public SignIn {
protected:
    // Each step waits for the one before, since the services answer over time: login, naming
    // pop-up, name accepted, then a fresh menu whose ad button shows.
    void SetUp() override {
        SignIn::SetUp();
        GlobalVars::isPrivacyAccepted = true;
        GlobalVars::wasTutorialDone = true;  // the tutorial match is not this test's business
        manager().RegisterWithEmail(u"viewer@example.org", u"secret1");
        ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
        GlobalVars::isPrivacyAccepted = true;  // the cloud record of the new account may have cleared it
        // The new account names itself first (another test's business), so the pop-up is out of the way.
        ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") != nullptr; }, 10));
        auto* naming = harness().component<ChangePlayerNamePopUpController>("ChangePlayerNamePopUp");
        naming->playerNameInputField->setText(u"Viewer");
        naming->setPlayerName();
        ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") == nullptr; }, 10));
        // A new account's tutorial match is not this test's business: back to a fresh menu.
        GlobalVars::startTutorial = false;
        ASSERT_TRUE(harness().loadScene("MainMenu"));
        ASSERT_TRUE(runUntil([&] {
            auto* button = harness().find("MenuCanvas/RewardAdButton");
            return button && button->activeSelf();
        }, 5))
            << "the button shows once a video can be played";
    }
    // Plays frames in step with the wall clock, which the ad network measures the video by: the game's time
    // never runs ahead of it, or the video ends early by the network's clock and is refused.
    bool watchUntil(const std::function<bool()>& done, double seconds) {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(seconds);
        // The deadline and the frame times count from one start, so waiting errors do not add up:
        // frame n runs no earlier than start plus n frame lengths. After a slow frame sleep_until
        // returns at once until the game has caught up. done() gets a last look after the
        // deadline, because the final step may have met it.
        double played = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            played += tests::SceneHarness::kDefaultFrameDelta;
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(played)));
            harness().step();
        }
        return done();
    }
    int coinPopUpsShownOrWaiting() {
        // Pop-ups open now plus those queued behind another. No queue controller counts as nothing
        // waiting.
        int count = static_cast<int>(harness().engine().findObjectsOfType<GetCoinsPopUpController>().size());
        return count + (PopUpQueueController::Instance ? PopUpQueueController::Instance->waitingCount() : 0);
    }
};

TEST_F(RewardedVideo, AWatchedVideoPaysOnceAndQueuesOneCoinPopUpOf25) {
    ASSERT_EQ(harness().find("ChangePlayerNamePopUp"), nullptr);
    pointer->tap("MenuCanvas/RewardAdButton");
    ASSERT_NE(harness().find("RewardedVideoPopUp"), nullptr) << "the stand-in video screen";
    EXPECT_TRUE(watchUntil([&] { return harness().find("RewardedVideoPopUp") == nullptr; }, 9));
    // The reward may be open or still queued at this point, so the count takes both; the next wait
    // holds on until it is open, as its text is read from the open pop-up.
    ASSERT_TRUE(watchUntil([&] { return coinPopUpsShownOrWaiting() > 0; }, 3));
    EXPECT_EQ(coinPopUpsShownOrWaiting(), 1);
    ASSERT_TRUE(watchUntil([&] { return !harness().engine().findObjectsOfType<GetCoinsPopUpController>().empty(); }, 4));
    EXPECT_EQ(pointer->textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+25");
    // Were the second answer paid too, the count would go from 1 to 2.
    AdMediationController::rewardedApproved();  // a stray second answer
    harness().step();
    EXPECT_EQ(coinPopUpsShownOrWaiting(), 1) << "one approval, one pop-up";
}

TEST_F(RewardedVideo, ClosingTheVideoEarlyPaysNothing) {
    pointer->tap("MenuCanvas/RewardAdButton");
    ASSERT_NE(harness().find("RewardedVideoPopUp"), nullptr);
    // Leaves the video after 1 s; the later 2 s give a wrongly granted reward time to appear.
    runFor(1);
    pointer->tap("RewardedVideoPopUp/Panel/CloseButton");
    harness().step();
    EXPECT_EQ(harness().find("RewardedVideoPopUp"), nullptr);
    runFor(2);
    EXPECT_EQ(coinPopUpsShownOrWaiting(), 0);
    EXPECT_TRUE(harness().log().contains("Ad failed you"));
}

}  // namespace
}  // namespace tallowmir

#include "startup/Kriptirane.h"

namespace tallowmir {
namespace {

// Length is judged after trimming, with a minimum of three: the spaces around An and the tab and
// newline around Ab leave 2 characters. An inner space counts, so A b is long enough. Angle
// brackets and both slashes give the invalid-input text, and a fine name gives an empty one.
TEST(NameRules, TheFirstBrokenRuleIsShown) {
    using C = ChangePlayerNamePopUpController;
    struct Case {
        const char16_t* name;
        bool signedIn;
        const std::u16string& shown;
    } cases[] = {
        {u"Ana", false, C::kNoConnection},   {u"<b>Ana", true, C::kInvalidInput}, {u"An/a", true, C::kInvalidInput},
        {u"An\\a", true, C::kInvalidInput},  {u"Ana>", true, C::kInvalidInput},  {u"  An  ", true, C::kTooShort},
        {u"", true, C::kTooShort},           {u"\tAb\n", true, C::kTooShort},
    };
    for (const Case& c : cases) EXPECT_EQ(C::nameProblem(c.name, c.signedIn), c.shown) << platform::engine::toUtf8(c.name);
    for (const char16_t* fine : {u"Ana", u" Ана ", u"A b", u"Иван Петров"}) EXPECT_EQ(C::nameProblem(fine, true), u"") << platform::engine::toUtf8(fine);
}

TEST_F(SignIn, ANewAccountChoosesItsNameWhichIsKeptCountedAndSaved) {
    // Keeps the new account in the menu instead of sending it to the tutorial match.
    GlobalVars::wasTutorialDone = true;
    manager().RegisterWithEmail(u"namer@example.org", u"secret1");
    ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") != nullptr; }, 10)) << "asked for a name";
    const std::string n = "ChangePlayerNamePopUp/Panel/";
    EXPECT_FALSE(harness().find(n + "CancelButton")->activeSelf()) << "a name must be chosen";
    pointer->tap(n + "NameField");
    auto* field = harness().component<platform::ui::InputField>(n + "NameField");
    // Selecting first makes Ab replace whatever the field holds. After the refusal the field still
    // holds Ab, so adding ba Ana gives Abba Ana.
    field->selectAll();
    pointer->type(u"Ab");
    pointer->tap(n + "ConfirmButton");
    EXPECT_EQ(pointer->textShownUtf8(n + "Alert"), "Display Name is too short (min 3 symbols)!");
    pointer->tap(n + "NameField");
    pointer->type(u"ba Ana");
    pointer->tap(n + "ConfirmButton");
    ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") == nullptr; }, 10));
    EXPECT_EQ(GlobalVars::playerName(), u"Abba Ana");
    // The count is held in a converted form, so it is passed through dekriptirai before the
    // comparison with 1.
    EXPECT_EQ(Kriptirane::dekriptirai(GlobalVars::playerNameChangedTimes), u"1");
    EXPECT_EQ(preferences().getString("playerName"), u"Abba Ana") << "saved";
}

// A new account's tutorial match waits behind its splash until the account has a name.
TEST_F(SignIn, ANewAccountNamesItselfOverTheTutorialSplashWhichThenGoes) {
    manager().RegisterWithEmail(u"pupil@example.org", u"secret1");
    ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") != nullptr; }, 10)) << "asked for a name";
    // Before the typing starts, the match scene must be active with the splash still over it.
    // Otherwise the test would not show that the pop-up takes taps over the splash.
    ASSERT_TRUE(runUntil([&] { return harness().engine().activeSceneName() == "InGame"; }, 10)) << "the tutorial match";
    ASSERT_TRUE(LoadingSceneController::isntance) << "behind its splash";

    const std::string n = "ChangePlayerNamePopUp/Panel/";
    pointer->tap(n + "NameField");
    harness().component<platform::ui::InputField>(n + "NameField")->selectAll();
    pointer->type(u"Pupil");
    pointer->tap(n + "ConfirmButton");
    ASSERT_TRUE(runUntil([&] { return harness().find("ChangePlayerNamePopUp") == nullptr; }, 10))
        << "the pop-up takes the finger over the splash";
    EXPECT_EQ(GlobalVars::playerName(), u"Pupil");
    // The splash was still up with the match scene already loaded, so the accepted name is what
    // lets it go.
    EXPECT_TRUE(runUntil([&] { return !LoadingSceneController::isntance; }, 6)) << "the tutorial goes on";
}

}  // namespace
}  // namespace tallowmir
