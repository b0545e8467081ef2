/*
 * Drives the social sign-in from the login page to the back-end account, using a live in-process
 * host for the successful path and an offline start for the failures. The controller opens the
 * page, the page's result either raises an error event or leads to a back-end login, and the
 * stored token lets the next run skip the page. The logged-in flag and the error event are static,
 * so the fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include "backend/FacebookController.h"
#include "backend/SocialLoginPageController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/InputField.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using platform::engine::fromUtf8;
using platform::engine::toUtf8;

class SocialSignIn : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        FacebookController::facebookAlreadyLogged = false;
        FacebookController::FacebookErrorLoggedInEvent.clear();
        // The handler captures this fixture, so it must be removed again in TearDown; a later test
        // raising the event would otherwise call into a destroyed object.
        FacebookController::FacebookErrorLoggedInEvent.add([this](const std::u16string& m) { socialErrors.push_back(toUtf8(m)); });
    }
    void TearDown() override {
        FacebookController::FacebookErrorLoggedInEvent.clear();
        FacebookController::facebookAlreadyLogged = false;
        BackendFixture::TearDown();
    }

    // Loads the saved globals, starts the game and puts a controller on a fresh object. The prefab
    // paths are filled in before the first step, so they are already there when the component gets
    // its first frame.
    FacebookController& controller(bool online = true) {
        GlobalVars::LoadGameData();
        startGame(Wire::Live, online);
        auto& object = harness().engine().createObject("Social");
        auto& social = object.addComponent<FacebookController>();
        social.NoInternetPopUpInst = {"Prefabs/PopUpMenus/NoInternetConnectionPopUp"};
        social.loginPage = {"Prefabs/PopUpMenus/SocialLoginPage"};
        harness().step();
        return social;
    }

    // Looked up anew on each call, because the page goes away after a login or a cancel and a kept
    // pointer would dangle. Gives null while no page is open.
    SocialLoginPageController* page() { return harness().component<SocialLoginPageController>("SocialLoginPage"); }

    void typeOnPage(const char* name, const char* password) {
        page()->nameField->setText(fromUtf8(name));
        page()->passwordField->setText(fromUtf8(password));
        page()->loginClicked();
    }

    std::vector<std::string> socialErrors;
};

TEST_F(SocialSignIn, ThePlayerLogsInOnTheNetworksPageAndTheBackEndAccountFollows) {
    FacebookController& social = controller();
    EXPECT_EQ(social.PlayFabManagerInst, PlayFabManager::Instance);
    social.loginToFacebookWithMessage();
    ASSERT_NE(page(), nullptr) << "the network's login page is in front";

    typeOnPage("mira", "pw");  // too short for the network
    // The network answers some frames later, so the test waits until the page is no longer busy
    // and shows an error.
    ASSERT_TRUE(runUntil([&] { return !page()->isWaiting() && !page()->errorText->text.empty(); }));
    EXPECT_NE(page(), nullptr) << "wrong details keep the page open";
    EXPECT_FALSE(FacebookController::facebookAlreadyLogged);

    typeOnPage("mira", "long-secret");
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    // The extra half second gives the page time to close after the logged-in event, before the
    // test looks for it.
    runFor(0.5f);
    EXPECT_EQ(harness().find("SocialLoginPage"), nullptr);
    EXPECT_TRUE(FacebookController::facebookAlreadyLogged);
    EXPECT_TRUE(GlobalVars::isFacebookConnected);
    EXPECT_FALSE(manager().isLoggedAnonymous);
    const std::u16string token = credentials().get("facebookAccessToken");
    ASSERT_FALSE(token.empty()) << "the token is kept for the next run";
    // Asks the back end directly with the stored token. With CreateAccount false the query cannot
    // make a new account, so an equal id proves that the token already belongs to the player's
    // account.
    const auto again = direct->postJson("/Client/LoginWithFacebook", {{"AccessToken", toUtf8(token)}, {"CreateAccount", false}});
    const Account account{again.json()["data"].value("PlayFabId", ""), ""};
    EXPECT_EQ(account.id, toUtf8(manager().PlayFabId));
    const std::string avatar = again.json()["data"]["InfoResultPayload"]["PlayerProfile"].value("AvatarUrl", "");
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test: the picture must be served from the test host's own /social path.
    EXPECT_EQ(avatar.rfind(host->baseUrl() + "/social/", 0), 0u) << avatar;
    EXPECT_NE(avatar.find("/picture?type=square"), std::string::npos) << avatar;

    // The next run signs in with the stored token, without the page.
    restartGame();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(toUtf8(manager().PlayFabId), account.id);
    EXPECT_EQ(harness().find("SocialLoginPage"), nullptr);
}

TEST_F(SocialSignIn, CancellingOrBeingOfflineIsReportedAndSendsNothingToTheBackEnd) {
    FacebookController& social = controller(false);
    social.loginToFacebookWithMessage();
    EXPECT_EQ(socialErrors, std::vector<std::string>{"No Internet connection!"});
    EXPECT_NE(harness().find("NoInternetConnectionPopUp"), nullptr) << "the overlay tells the player";
    EXPECT_EQ(page(), nullptr);
    social.loginToFacebook();
    EXPECT_EQ(socialErrors.size(), 2u);

    // The connection flag is flipped by hand, so the same controller that has just refused twice
    // now gets as far as opening the page.
    InternetCheckController::isInternetConnected = true;
    social.loginToFacebook();
    ASSERT_NE(page(), nullptr);
    page()->cancelClicked();
    harness().step();
    // Two offline errors are already in the list, so only the last entry belongs to the cancel.
    EXPECT_EQ(socialErrors.back(), "User cancelled login");
    EXPECT_FALSE(FacebookController::facebookAlreadyLogged);
    // Runs on for a while, so that a back-end login wrongly started by the cancel would have time
    // to show up in the count.
    runFor(0.5f);
    EXPECT_EQ(loggedInEvents, 0);
}

TEST_F(SocialSignIn, AFailedBackEndSignInStillCountsAsTriedThisRun) {
    FacebookController& social = controller();
    // The token is planted by hand, which leaves out the page and makes the back end the one that
    // refuses it.
    GlobalVars::facebookAccessToken = u"a-token-the-network-never-gave";
    loginErrors.clear();
    social.loginToPlayfabDirectly();
    ASSERT_TRUE(runUntil([&] { return !loginErrors.empty(); }));
    // The flag records that a login was tried in this run, not that it worked: it is true here
    // while the back end reports no login.
    EXPECT_TRUE(FacebookController::facebookAlreadyLogged);
    EXPECT_FALSE(PlayFabManager::playFabIsLoggedIn());
}

TEST_F(SocialSignIn, HidingTheGameStopsItsClock) {
    FacebookController& social = controller();
    // The argument tells whether the game is visible: false sets the time scale to 0, true puts it
    // back to 1.
    social.OnHideApp(false);
    EXPECT_EQ(harness().time().timeScale(), 0.0f);
    social.OnHideApp(true);
    EXPECT_EQ(harness().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace tallowmir
