/*
 * Plays the game from its loading scene to the menu and then starts it a second time, to see what
 * survives between runs. One test follows a guest, the other an email account, and each compares
 * the client's state with what the back end holds. Every run goes through launch(). Between two
 * runs endGame, restart and resetClientState are called in that order, so the second run can know
 * only what was stored.
 */
#include <gtest/gtest.h>

#include "customisation/CustomisationComponents.h"
#include "match/MatchComponents.h"
#include "menu/MenuComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/PhysicsComponents.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"
#include "tests/support/PointerDriver.h"

namespace tallowmir {
namespace {

using platform::engine::toUtf8;

// The game from its first scene over the real stores and the stand-in services, as a player starts it.
class FirstStart : public BackendFixture {
protected:
    // The saved data is loaded before the first scene starts. The component types are registered
    // in the callback on the harness's own registry, and the pointer is made anew there because
    // each launch brings another harness.
    void launch() {
        GlobalVars::LoadGameData();
        startGame(Wire::Live, true, "StartLoadingScene", [this](tests::SceneHarness& h) {
            platform::anim::registerComponents(h.registry());
            platform::physics::registerComponents(h.registry());
            registerMatchComponents(h.registry());
            registerCustomisationComponents(h.registry());
            registerMenuComponents(h.registry());
            pointer = std::make_unique<tests::PointerDriver>(h);
        });
    }
    // True as soon as the object can be found; it does not ask whether the object can be seen.
    bool shown(const char* path) { return harness().find(path) != nullptr; }

    std::unique_ptr<tests::PointerDriver> pointer;
};

TEST_F(FirstStart, AFirstStartEndsSignedInAsAGuestAndTheNextStartsGuestButtonBringsBackTheSameGuest) {
    launch();
    // A first start asks for consent, then for the language, and only then opens the menu. Each
    // wait is an ASSERT because the tap after it needs the object to be there.
    ASSERT_TRUE(runUntil([&] { return shown("PrivacyAndTermsPopUp/Panel/ConsentToggle"); }, 20));
    pointer->tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer->tap("PrivacyAndTermsPopUp/Panel/AcceptButton");
    ASSERT_TRUE(runUntil([&] { return shown("ChooseLanguagePopUp/Panel/English"); }, 5));
    pointer->tap("ChooseLanguagePopUp/Panel/English");
    ASSERT_TRUE(runUntil([&] { return harness().engine().activeSceneName() == "MainMenu"; }, 5));
    ASSERT_TRUE(runUntil([&] { return shown("SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton"); }, 5));
    EXPECT_TRUE(manager().showLogin);

    pointer->tap("SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton");
    // Login and balance are awaited together, as being logged in does not by itself mean that the
    // coins have arrived.
    ASSERT_TRUE(runUntil([&] { return PlayFabManager::playFabIsLoggedIn() && GlobalVars::goldCoins == 250; }, 10));
    runFor(1);
    EXPECT_TRUE(manager().isLoggedAnonymous);
    const std::string guestId = toUtf8(credentials().get("customPlayFabID"));
    ASSERT_FALSE(guestId.empty());
    // With CreateAccount false the login succeeds only for an account that already exists, so this
    // shows that the guest is known to the back end under the stored id.
    const Account guest = accountOf("LoginWithCustomID", {{"CustomId", guestId}, {"CreateAccount", false}});
    EXPECT_EQ(guest.id, toUtf8(manager().PlayFabId));
    EXPECT_TRUE(recordsOf(guest).contains("jsonSaveData")) << "the cloud save is on the back end";

    endGame();
    restart();
    // Login state and GlobalVars are static and would outlive the first game within this process.
    // Without the reset the second launch could look signed in without having read anything from
    // the stores.
    resetClientState();
    loggedInEvents = 0;
    launch();
    // A guest is never signed in at start; the panel's guest button brings back the stored one.
    ASSERT_TRUE(runUntil([&] { return shown("SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton"); }, 10));
    EXPECT_FALSE(PlayFabManager::playFabIsLoggedIn());
    EXPECT_TRUE(manager().showLogin);
    EXPECT_FALSE(shown("PrivacyAndTermsPopUp"));
    pointer->tap("SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton");
    ASSERT_TRUE(runUntil([&] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
    EXPECT_EQ(toUtf8(manager().PlayFabId), guest.id) << "the same guest";
    // The stored id is unchanged as well, so the button signed in with it and did not write a new
    // one.
    EXPECT_EQ(toUtf8(credentials().get("customPlayFabID")), guestId);
}

TEST_F(FirstStart, TheNextStartWithAStoredEmailLoginShowsTheBackEndBalanceOnTheMenu) {
    launch();
    ASSERT_TRUE(runUntil([&] { return shown("PrivacyAndTermsPopUp/Panel/ConsentToggle"); }, 20));
    pointer->tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer->tap("PrivacyAndTermsPopUp/Panel/AcceptButton");
    ASSERT_TRUE(runUntil([&] { return shown("ChooseLanguagePopUp/Panel/English"); }, 5));
    pointer->tap("ChooseLanguagePopUp/Panel/English");
    ASSERT_TRUE(runUntil([&] { return shown("SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton"); }, 5));
    // The account is registered by a direct call, because this test is about the next start and
    // not about the login form.
    manager().RegisterWithEmail(u"saver@example.org", u"secret1");
    ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", "saver@example.org"}, {"Password", "secret1"}});
    ASSERT_TRUE(runUntil([&] { return recordsOf(account).contains("jsonSaveData"); }, 10)) << "the new account's save is up";
    runFor(1);
    // As after a played tutorial, so the next start stays on the menu.
    GlobalVars::startTutorial = false;
    GlobalVars::wasTutorialDone = true;
    GlobalVars::SaveGameData();
    // The state is saved on the device first and then sent to the back end. The two seconds after
    // it give the request time to finish before endGame.
    manager().SetUserData();
    runFor(2);

    endGame();
    restart();
    resetClientState();
    launch();
    // No coins are in memory right after the launch, so the 250 seen later must have been fetched
    // during this run.
    ASSERT_EQ(GlobalVars::goldCoins, 0);
    ASSERT_TRUE(runUntil([&] { return harness().engine().activeSceneName() == "MainMenu"; }, 10));
    const char* label = "MenuCanvas/CoinsLabel/Amount";
    EXPECT_TRUE(runUntil([&] { return pointer->textShownUtf8(label) == "250"; }, 8))
        << "the label reads " << pointer->textShownUtf8(label) << ", " << GlobalVars::goldCoins << " coins in memory";
    // Other start-up work may still write the balance after the label first reads 250; the extra
    // time would let such an overwrite show.
    runFor(3);
    EXPECT_EQ(pointer->textShownUtf8(label), "250") << "nothing later takes the balance back";
    EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn());
    EXPECT_FALSE(shown("SplashLoginPopUp")) << "the stored login signed in by itself";
}

}  // namespace
}  // namespace tallowmir
