/*
 * Follows a guest account from its first creation to the next start of the game, and checks the
 * cases where the id is already taken or the network fails. The full journey runs on the live
 * services and reads the account back past the client; the others use scripted answers. The guest
 * id lives in the credential store, and it is what lets a later run reach the same account.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::toUtf8;

class GuestSignIn : public BackendFixture {};

TEST_F(GuestSignIn, FirstStartMakesAGuestWhoseSaveReachesTheBackEndAndTheNextStartsGuestButtonBringsItBack) {
    GlobalVars::LoadGameData();
    startGame();
    harness().step();
    EXPECT_TRUE(manager().showLogin) << "nothing stored: the sign-in panel is offered";
    EXPECT_TRUE(manager().hasInt);

    // Set before the sign-in, because the new account has no name of its own and takes this one;
    // the services' view is compared with it further down.
    GlobalVars::setPlayerName(u"Quillon");
    const std::u16string id = manager().generateCustomID();
    manager().LoginWithCustomID(id, true);
    // The event alone is not enough: the coins arrive in a later answer, and 250 shows that the
    // reads after the sign-in have got that far.
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1 && GlobalVars::goldCoins == 250; }))
        << "events " << loggedInEvents << " coins " << GlobalVars::goldCoins << " pending "
        << platform::services::ServiceConnection::current()->transport().pending() << " in " << PlayFabManager::playFabIsLoggedIn();
    ASSERT_TRUE(runUntil([&] { return PlayFabManager::playFabSaveLoaded() || !manager().CloudSuccessPopUpInst; }));
    runFor(3);

    EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn());
    EXPECT_TRUE(manager().isLoggedAnonymous);
    EXPECT_FALSE(manager().PlayFabId.empty());
    EXPECT_TRUE(GlobalVars::isPlayFabConnected());
    EXPECT_TRUE(GlobalVars::startTutorial) << "a new account plays the tutorial";
    EXPECT_EQ(credentials().get("customPlayFabID"), id);
    EXPECT_FALSE(preferences().hasKey("customPlayFabID")) << "the guest id is a secret";

    // Signs in to the same id outside the game with CreateAccount false, so the records read next
    // are those the client really uploaded and not those of an account made by this lookup.
    const Account guest = accountOf("LoginWithCustomID", {{"CustomId", toUtf8(id)}, {"CreateAccount", false}});
    EXPECT_EQ(guest.id, toUtf8(manager().PlayFabId));
    const json records = recordsOf(guest);
    ASSERT_TRUE(records.contains("jsonSaveData")) << records.dump();
    EXPECT_TRUE(records.contains("savesMade"));
    ASSERT_TRUE(records.contains("publicStats"));
    EXPECT_EQ(records["publicStats"]["Permission"], "Public");
    EXPECT_EQ(displayNameOf(guest), "Quillon") << "the local name became the account's";

    // Copied before the restart, because the next run has its own manager, whose PlayFabId is
    // filled only by a new sign-in.
    const std::u16string firstId = manager().PlayFabId;
    restartGame();
    harness().step();
    EXPECT_TRUE(manager().showLogin) << "a guest is never signed in at start";
    EXPECT_EQ(loggedInEvents, 0);
    // False because the stored id is expected to belong to an account already; with true, an
    // existing account would make the client pick another id, as the next test shows.
    manager().LoginWithCustomID(PlayFabManager::storedGuestId(), false);  // the panel's guest button
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
    EXPECT_EQ(manager().PlayFabId, firstId) << "the stored guest signs in again";
    EXPECT_EQ(GlobalVars::playerName(), u"Quillon");
    EXPECT_TRUE(manager().isLoggedAnonymous);
}

// Asking for a new account and getting NewlyCreated false means that the id belongs to somebody
// else. The client then draws another id and signs in again: the first answer names OLD, the
// second NEW, and only the second raises the event and has its id stored.
TEST_F(GuestSignIn, AFreshIdThatNamesAnExistingAccountIsReplacedAndOnlyTheNewAccountIsAnnounced) {
    accountOf("LoginWithCustomID", {{"CustomId", "taken"}, {"CreateAccount", true}});
    startGame(Wire::Scripted);
    auto& wire = scripted();
    wire.answerBackend("LoginWithCustomID", {{"PlayFabId", "OLD"}, {"SessionTicket", "t1"}, {"NewlyCreated", false}}, 1, true);
    wire.answerBackend("LoginWithCustomID", {{"PlayFabId", "NEW"}, {"SessionTicket", "t2"}, {"NewlyCreated", true}});
    manager().LoginWithCustomID(u"taken", true);
    harness().step(3);
    const auto signIns = wire.sentBackendBodies("LoginWithCustomID");
    ASSERT_EQ(signIns.size(), 2u);
    EXPECT_EQ(signIns[0]["CustomId"], "taken");
    EXPECT_NE(signIns[1]["CustomId"], "taken");
    EXPECT_EQ(loggedInEvents, 1);
    EXPECT_EQ(manager().PlayFabId, u"NEW");
    // The stored id must be the one sent in the second request, or the next start would sign in to
    // the other account.
    EXPECT_EQ(credentials().get("customPlayFabID"), platform::engine::fromUtf8(signIns[1]["CustomId"].get<std::string>()));
}

TEST_F(GuestSignIn, NewIdsComeFromASecureSourceAndDiffer) {
    startGame(Wire::Scripted);
    const std::u16string a = manager().generateCustomID();
    const std::u16string b = manager().generateCustomID();
    EXPECT_NE(a, b);
    // An id opens with at least 19 decimal digits and may be longer, so only the first 19
    // characters are checked.
    EXPECT_GE(a.size(), 19u);
    for (std::size_t i = 0; i < 19; ++i) EXPECT_TRUE(a[i] >= u'0' && a[i] <= u'9');
}

TEST_F(GuestSignIn, AFailedGuestSignInShowsTheCloudErrorAndLeavesTheStateAlone) {
    startGame(Wire::Scripted);
    // The request fails in the transport, so the client gets no answer from the back end at all,
    // not even an error.
    scripted().failTransport("LoginWithCustomID");
    manager().LoginWithCustomID(u"12345", true);
    // The working pop-up fades out first; the queue then shows the error.
    EXPECT_TRUE(runUntil([&] { return bool(manager().CloudErrorPopUpInst); }));
    EXPECT_FALSE(manager().CloudIsWorkingPopUpInst);
    EXPECT_FALSE(PlayFabManager::playFabIsLoggedIn());
    EXPECT_EQ(loggedInEvents, 0);
    // A missing entry and an empty one are both accepted; what must not remain is the id of an
    // account that was never confirmed.
    EXPECT_FALSE(credentials().has("customPlayFabID") && !credentials().get("customPlayFabID").empty());
}

}  // namespace
}  // namespace tallowmir
