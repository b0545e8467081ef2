/*
 * Runs the account flows of PlayFabManager from the player's action to the stored credentials and
 * the account on the back end. Most tests use a live local host, and a separate direct client
 * prepares accounts or checks the result independently of the game. Where a failure or an exact
 * answer is needed, a scripted transport replies instead. The usual order is to load the game
 * data, start the game, act, answer the guest question if one appears, and wait for the sign-in
 * event. The event counter is shared, so it is reset before a second sign-in is awaited.
 */
#include <gtest/gtest.h>

#include "frontend/QuestionPopUpController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::fromUtf8;
using platform::engine::toUtf8;

// Helpers for tests that begin with a guest or with an existing e-mail account. They build on the
// fixture's game, its event counters and its direct client.
class AccountFlows : public BackendFixture {
protected:
    // A new guest signed in through the guest button, with its cloud traffic settled.
    std::u16string guestSignedIn() {
        GlobalVars::LoadGameData();
        startGame();
        harness().step();
        const std::u16string id = manager().generateCustomID();
        manager().LoginWithCustomID(id, true);
        // Sign-in alone is not the end: the 250 starting coins show that the guest's game data is
        // in place too.
        EXPECT_TRUE(runUntil([&] { return loggedInEvents == 1 && GlobalVars::goldCoins == 250; }));
        runFor(0.5f);
        // Reset so that the calling test can wait for a count of 1 and mean its own sign-in, not
        // the guest's.
        loggedInEvents = 0;
        return manager().PlayFabId;
    }

    // Null while the manager has no question open, so tests can use it both to check for the
    // question and to wait for it.
    QuestionPopUpController* question() {
        return manager().questionPopUpInst ? manager().questionPopUpInst->getComponentInChildren<QuestionPopUpController>(true)
                                           : nullptr;
    }

    // Registers over the direct client, so the account exists on the back end while the running
    // game has no knowledge of it.
    Account emailAccount(const std::string& email, const std::string& password = "secret-pass") {
        return accountOf("RegisterPlayFabUser", {{"Email", email}, {"Password", password}});
    }

    // An empty string means that no guest is remembered on this device.
    std::string storedGuest() { return toUtf8(credentials().get("customPlayFabID")); }
};

// The cases run one after another in the same game, which also shows that a refused attempt does
// not block the next. A wrong password and an unknown address give the same message, so the answer
// does not tell which addresses are registered.
TEST_F(AccountFlows, RegistrationAndSignInReportTheServicesFieldMessages) {
    emailAccount("taken@example.com");
    GlobalVars::LoadGameData();
    startGame();
    harness().step();
    struct Case {
        bool registers;
        const char* email;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {true, "not-an-email", "long-enough", "Email address is not valid."},
        {true, "someone@example.com", "short", "Password must be between 6 and 100 characters."},
        {true, "taken@example.com", "long-enough", "Email address not available"},
        {false, "taken@example.com", "wrong-password", "Invalid email address or password"},
        {false, "nobody@example.com", "long-enough", "Invalid email address or password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email + std::string(" ") + c.password);
        // Each case waits for a non-empty list, so a message left from the previous case would end
        // the wait too early.
        loginErrors.clear();
        if (c.registers)
            manager().RegisterWithEmail(fromUtf8(c.email), fromUtf8(c.password));
        else
            manager().LoginWithEmail(fromUtf8(c.email), fromUtf8(c.password));
        ASSERT_TRUE(runUntil([&] { return !loginErrors.empty(); }));
        EXPECT_EQ(toUtf8(loginErrors[0]), c.message);
        EXPECT_FALSE(PlayFabManager::playFabIsLoggedIn());
        EXPECT_TRUE(credentials().get("userEmailLoggedIn").empty()) << "a refused sign-in keeps nothing";
    }
    EXPECT_EQ(loggedInEvents, 0);
}

TEST_F(AccountFlows, ARegisteredAccountKeepsItsSaveAndSignsInAgainNextRun) {
    GlobalVars::LoadGameData();
    startGame();
    harness().step();
    manager().RegisterWithEmail(u"new@example.com", u"long-enough");
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    // The sign-in event comes before the cloud traffic has settled; the save must have arrived
    // before the records are read below.
    runFor(0.5f);
    EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn());
    EXPECT_FALSE(manager().isLoggedAnonymous);
    EXPECT_EQ(credentials().get("userEmailLoggedIn"), u"new@example.com");
    EXPECT_FALSE(preferences().hasKey("userEmailLoggedIn")) << "credentials stay out of the preferences";
    // Signing in from outside the game proves that the account and its password exist on the back
    // end and gives a ticket for reading its records.
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", "new@example.com"}, {"Password", "long-enough"}});
    EXPECT_EQ(toUtf8(manager().PlayFabId), account.id);
    EXPECT_TRUE(recordsOf(account).contains("jsonSaveData"));

    // The restart clears the client's state and the event count but leaves the host running, so
    // the next sign-in can come only from the stored login.
    restartGame();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_FALSE(manager().showLogin);
    EXPECT_EQ(toUtf8(manager().PlayFabId), account.id);
}


// The internet flag reads offline until the first reachability answer, a moment after the game starts.
TEST_F(AccountFlows, AStoredLoginAtStartWaitsForTheFirstReachabilityAnswerInsteadOfBeingDropped) {
    const Account account = emailAccount("early@example.com");
    GlobalVars::LoadGameData();
    GlobalVars::userEmailLoggedIn = u"early@example.com";
    GlobalVars::userPasswordLoggedIn = u"secret-pass";
    // Started offline. The fixture has switched off the periodic check, so the status stays
    // unknown until the test reports it.
    startGame(Wire::Live, false);
    runFor(0.5f);
    EXPECT_EQ(loggedInEvents, 0) << "nothing is sent while the status is unknown";
    EXPECT_FALSE(manager().showLogin) << "the stored login is still to come: no sign-in panel";

    // Reports the first answer by hand; this is what releases the waiting login.
    InternetCheckController::internetCheckComplete(true);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(toUtf8(manager().PlayFabId), account.id);
}

TEST_F(AccountFlows, AGuestWhoSignsInByEmailIsAskedFirstAndKeepingMergesTheGuestIntoTheAccount) {
    const Account target = emailAccount("keep@example.com");
    const std::u16string guestId = guestSignedIn();
    // Read now because the merge erases the stored id, which is needed at the end to look for the
    // guest.
    const std::string guestCustomId = storedGuest();

    manager().LoginWithEmail(u"keep@example.com", u"secret-pass");
    ASSERT_NE(question(), nullptr) << "the question comes before anything is sent";
    EXPECT_EQ(question()->question(), PlayFabManager::GUEST_TRANSFER_WARNING_TEXT);
    // Gives a request sent too early the time to be answered and change the id, which the next
    // check would then notice.
    runFor(0.3f);
    EXPECT_EQ(toUtf8(manager().PlayFabId), toUtf8(guestId)) << "nothing was sent before the answer";

    question()->yesClicked();
    // The 500 coins are the guest's 250 added to the 250 that a plain sign-in ends with, as in the
    // discard test below. Waiting for both conditions covers the merged data as well as the event.
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1 && GlobalVars::goldCoins == 500; }));
    EXPECT_EQ(toUtf8(manager().PlayFabId), target.id);
    EXPECT_FALSE(manager().isLoggedAnonymous);
    EXPECT_EQ(storedGuest(), "") << "the merged guest is forgotten";
    EXPECT_EQ(credentials().get("userEmailLoggedIn"), u"keep@example.com");
    // The guest is gone on the back end: its id signs in to nothing.
    const auto again = direct->postJson("/Client/LoginWithCustomID", {{"CustomId", guestCustomId}, {"CreateAccount", false}});
    EXPECT_NE(again.status, 200);
}

TEST_F(AccountFlows, DiscardingTheGuestForgetsItAndSignsInPlainly) {
    const Account target = emailAccount("discard@example.com");
    guestSignedIn();
    manager().LoginWithEmail(u"discard@example.com", u"secret-pass");
    ASSERT_NE(question(), nullptr);
    question()->noClicked();
    // Checked straight after the click, before any step, so the order of forgetting and signing in
    // is really tested.
    EXPECT_EQ(storedGuest(), "") << "the guest is forgotten before the sign-in, so the question does not come back";
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    runFor(0.5f);
    EXPECT_EQ(toUtf8(manager().PlayFabId), target.id);
    EXPECT_EQ(GlobalVars::goldCoins, 250) << "nothing of the guest came over";
}

// No second account is involved here. The e-mail address and password are added to the guest's own
// account, so the id stays the same before, after and in the next run.
TEST_F(AccountFlows, KeepingTheGuestOnRegistrationTurnsTheGuestIntoTheEmailAccount) {
    const std::u16string guestId = guestSignedIn();
    manager().RegisterWithEmail(u"fresh@example.com", u"secret-pass");
    ASSERT_NE(question(), nullptr);
    question()->yesClicked();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(manager().PlayFabId, guestId);
    EXPECT_FALSE(manager().PlayFabId.empty());
    EXPECT_FALSE(manager().isLoggedAnonymous) << "the account is no guest's any more";
    EXPECT_EQ(credentials().get("userEmailLoggedIn"), u"fresh@example.com");
    // Signs in from outside with the new address to confirm that the back end ties it to the
    // guest's id.
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", "fresh@example.com"}, {"Password", "secret-pass"}});
    EXPECT_EQ(account.id, toUtf8(guestId));

    // The next run signs in by e-mail and forgets the stored guest.
    restartGame();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(manager().PlayFabId, guestId);
    EXPECT_EQ(storedGuest(), "");
}

TEST_F(AccountFlows, ASocialAccountClaimedElsewhereAsksAndKeepingMovesTheLinkToTheGuest) {
    const std::string token = socialToken("keeper");
    // The link is given to another account first, so the guest's attempt to claim the same token
    // meets a conflict.
    const Account owner = accountOf("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", true}});
    const std::u16string guestId = guestSignedIn();

    manager().LoginWithFacebook("TALLOWMIR", fromUtf8(token), u"fb-keeper");
    // Unlike the e-mail flows, the question depends on the service's answer, so the test has to
    // wait for it.
    ASSERT_TRUE(runUntil([&] { return question() != nullptr; })) << "the 1012 answer leads to the question";
    question()->yesClicked();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(manager().PlayFabId, guestId);
    EXPECT_TRUE(GlobalVars::isFacebookConnected);
    EXPECT_EQ(credentials().get("facebookAccessToken"), fromUtf8(token));
    // With CreateAccount false the token must lead to an existing account, which shows who holds
    // the link now.
    const Account now = accountOf("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", false}});
    EXPECT_EQ(now.id, toUtf8(guestId)) << "the guest took the link over";
    EXPECT_NE(now.id, owner.id);
}

// The mirror of the test above: the same conflict, but the answer leaves the link where it is and
// the game changes to the owner's account.
TEST_F(AccountFlows, DiscardingOnTheSocialQuestionSignsInToTheAccountThatOwnsTheLink) {
    const std::string token = socialToken("owner");
    const Account owner = accountOf("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", true}});
    guestSignedIn();
    manager().LoginWithFacebook("TALLOWMIR", fromUtf8(token), std::nullopt);
    ASSERT_TRUE(runUntil([&] { return question() != nullptr; }));
    question()->noClicked();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(toUtf8(manager().PlayFabId), owner.id);
    EXPECT_FALSE(manager().isLoggedAnonymous);
    EXPECT_EQ(storedGuest(), "");
}

// The merge signs in to the e-mail account, learns its id MAIL and then asks the cloud script to
// join GUEST into it. Here that last step is refused, and the client must be left as the guest it
// was before.
TEST_F(AccountFlows, AFailedMergeRaisesNoSignInAndKeepsTheGuestsId) {
    GlobalVars::LoadGameData();
    startGame(Wire::Scripted);
    auto& wire = scripted();
    wire.answerBackend("LoginWithCustomID", {{"PlayFabId", "GUEST"}, {"SessionTicket", "g"}, {"NewlyCreated", false}});
    wire.answerBackend("LoginWithEmailAddress", {{"PlayFabId", "MAIL"}, {"SessionTicket", "m"}, {"NewlyCreated", false}});
    wire.answerBackend("UpdateUserData", {{"DataVersion", 1}});
    wire.answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "G"}}}}}});
    // The sign-in before this call succeeds, so the failure falls between the two accounts, where
    // a half-changed client would show.
    wire.failBackend("ExecuteCloudScript", 1400, "This session has not shown control of that guest account.");
    credentials().set("customPlayFabID", u"stored-guest");
    GlobalVars::customPlayFabID = u"stored-guest";
    manager().LoginWithCustomID(u"stored-guest", false);  // the sign-in panel's guest button
    harness().step(3);
    ASSERT_TRUE(PlayFabManager::playFabIsLoggedIn());
    loggedInEvents = 0;

    manager().LoginWithEmail(u"m@example.com", u"secret-pass");
    ASSERT_NE(question(), nullptr);
    question()->yesClicked();
    // Success here means that no event comes, so there is nothing to wait for and a fixed time has
    // to pass instead.
    runFor(2);
    EXPECT_EQ(wire.sentBackendBodies("ExecuteCloudScript").size(), 1u);
    // The userPID comes from the answer to the e-mail sign-in, which shows that the sign-in was
    // made before the merge.
    EXPECT_EQ(wire.sentBackendBodies("ExecuteCloudScript")[0]["FunctionParameter"],
              (json{{"guestPID", "GUEST"}, {"userPID", "MAIL"}}));
    EXPECT_EQ(loggedInEvents, 0);
    // The id MAIL was already received by now and must not remain as the current one.
    EXPECT_EQ(manager().PlayFabId, u"GUEST");
    EXPECT_EQ(storedGuest(), "stored-guest") << "the guest is kept for another try";
    EXPECT_EQ(wire.sentBackendBodies("LoginWithEmailAddress").size(), 1u) << "no plain sign-in follows a failed merge";
}

}  // namespace
}  // namespace tallowmir

namespace tallowmir {
namespace {

// A later run: the stored guest is not signed in yet when the player links the social network or registers.
class LaterRunTransfer : public BackendFixture {
protected:
    // Stores the guest id before the game data is loaded, as an earlier run would have left it,
    // and scripts the answers for the guest's sign-in. The two closing checks confirm the starting
    // point: an id is stored, but nobody is signed in and PlayFabId is empty.
    void laterRun() {
        credentials().set("customPlayFabID", u"stored-guest");
        GlobalVars::LoadGameData();
        startGame(Wire::Scripted);
        auto& wire = scripted();
        wire.answerBackend("LoginWithCustomID", {{"PlayFabId", "GUEST"}, {"SessionTicket", "g"}, {"NewlyCreated", false}});
        wire.answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "G"}}}}}});
        wire.answerBackend("UpdateUserData", {{"DataVersion", 1}});
        harness().step();
        ASSERT_FALSE(PlayFabManager::playFabIsLoggedIn());
        ASSERT_TRUE(manager().PlayFabId.empty());
    }
};

// The manager has no PlayFabId to keep when the link is requested, so the id must be taken from
// the guest's sign-in answer on the way.
TEST_F(LaterRunTransfer, LinkingTheSocialNetworkTakesTheIdFromTheAnswer) {
    laterRun();
    scripted().answerBackend("LinkFacebookAccount", json::object());
    manager().LoginWithFacebook("TALLOWMIR", u"token-7", std::nullopt);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 2));
    EXPECT_EQ(manager().PlayFabId, u"GUEST") << "never left empty";
    EXPECT_FALSE(manager().isLoggedAnonymous);
}

TEST_F(LaterRunTransfer, KeepingTheGuestOnRegistrationEndsAsAnAccountWithTheGuestsId) {
    laterRun();
    scripted().answerBackend("AddUsernamePassword", {{"Username", "123"}});
    InternetCheckController::isInternetConnected = true;
    manager().RegisterWithEmail(u"later@example.com", u"secret-pass");
    // The stored guest id is enough to raise the question, even though that guest has not signed
    // in during this run.
    ASSERT_NE(manager().questionPopUpInst, nullptr);
    manager().questionPopUpInst->getComponentInChildren<QuestionPopUpController>(true)->yesClicked();
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }, 2));
    // AddUsernamePassword answers without an account id, so GUEST can come only from the guest's
    // sign-in.
    EXPECT_EQ(manager().PlayFabId, u"GUEST");
    EXPECT_FALSE(manager().isLoggedAnonymous);
    EXPECT_EQ(credentials().get("userEmailLoggedIn"), u"later@example.com");
}

}  // namespace
}  // namespace tallowmir
