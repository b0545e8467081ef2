#include <gtest/gtest.h>

#include "backend/CurrencyBuyArgs.h"
#include "customisation/BoardUIVisualData.h"
#include "frontend/PopUpQueueController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::toUtf8;

class CloudSave : public BackendFixture {
protected:
    // Signed in over the scripted wire, with nothing else outstanding.
    void signedInScripted() {
        // The answers are in place before the sign-in is sent, because the client follows it with
        // further reads and writes of its own. The catalogue and user data are empty, so nothing
        // from the cloud overrides local state.
        startGame(Wire::Scripted);
        scripted().answerBackend("LoginWithCustomID", {{"PlayFabId", "P1"}, {"SessionTicket", "t"}, {"NewlyCreated", false}});
        scripted().answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "Nia"}}}}}});
        scripted().answerBackend("GetCatalogItems", {{"Catalog", json::array()}});
        scripted().answerBackend("GetUserData", {{"Data", json::object()}});
        scripted().answerBackend("UpdateUserData", {{"DataVersion", 1}});
        scripted().answerBackend("GetUserInventory", {{"VirtualCurrency", {{"GC", 80}}}});
        manager().LoginWithCustomID(u"c1", false);
        ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
        runFor(6);  // every cloud pop-up of the sign-in has come and gone
    }

    PopUpQueueController& queue() { return *PopUpQueueController::Instance; }
};

// Covers the two moments at which the working pop-up can be dismissed: after it has appeared, and
// while it is still only an entry in the queue. In the second there is no instance to destroy, so
// the entry itself has to go, or the queue would later show a pop-up that nobody closes.
TEST_F(CloudSave, AWorkingPopUpRemovedBeforeTheQueueShowsItNeverBlocksTheQueue) {
    // No sign-in yet, so no cloud-success notice has closed the queue to cloud pop-ups for the run.
    startGame(Wire::Scripted);
    harness().step();

    struct Case {
        const char* what;
        bool answerBeforeShown;
    };
    for (const Case c : {Case{"answer after the pop-up is shown", false}, Case{"answer while it still waits", true}}) {
        SCOPED_TRACE(c.what);
        // An error pop-up holds the queue, so the working one has to wait behind it.
        manager().CloudErrorPopUpInst.reset();
        // The error is requested and given a frame first, so it already occupies the queue when
        // the working pop-up is requested; the count of 1 below confirms that the second one is
        // waiting.
        manager().showCloudErrorPopUp();
        harness().step();
        manager().showCloudPopUp();
        harness().step();
        ASSERT_EQ(queue().waitingCount(), 1);
        if (c.answerBeforeShown) {
            manager().destroyCloudIsWorking();
            EXPECT_EQ(queue().waitingCount(), 0) << "the waiting entry goes with it";
        } else {
            // The error pop-up has to leave before the working one gets its turn, so this waits
            // for a real instance before dismissing it.
            ASSERT_TRUE(runUntil([&] { return bool(manager().CloudIsWorkingPopUpInst); }));
            manager().destroyCloudIsWorking();
        }
        // Leaves time for the error pop-up and any fade to finish, so that an empty queue here
        // means nothing is stuck and not merely that something is still on its way out.
        runFor(4);
        EXPECT_EQ(queue().current(), std::nullopt) << "nothing is left holding the queue";
        EXPECT_FALSE(manager().CloudIsWorkingPopUpInst);
        EXPECT_EQ(harness().find("CloudIsWorkingPopUp"), nullptr);
    }
    // And the queue still shows what comes next.
    manager().showCloudErrorPopUp();
    EXPECT_TRUE(runUntil([&] { return bool(manager().CloudErrorPopUpInst); }));
}

// The board page relies on hasLoaded. GetUserData clears it when a request really goes out, so
// both the path that sends nothing and the path that ends in an error must leave it true.
TEST_F(CloudSave, TheBoardPageIsNeverLeftWaitingForItsTexts) {
    signedInScripted();
    auto& catalogue = harness().engine().createObject("Boards").addComponent<BoardUIVisualData>();
    catalogue.loadVisualData();
    ASSERT_TRUE(catalogue.hasLoaded);

    InternetCheckController::isInternetConnected = false;
    manager().GetUserData();
    EXPECT_TRUE(catalogue.hasLoaded) << "a load that is not sent leaves the texts as they are";

    InternetCheckController::isInternetConnected = true;
    // Drops the answers given by signedInScripted, including the successful GetUserData, so the
    // failure below is what the load meets. The account answer went with them and is scripted
    // again.
    scripted().clearRules();
    scripted().failBackend("GetUserData", 1123, "The back end is busy.", 500, 2);
    scripted().answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "Nia"}}}}}});
    manager().GetUserData();
    // Checked before any frame runs: the flag is cleared inside the call, while the answer can
    // only arrive during the steps that follow.
    EXPECT_FALSE(catalogue.hasLoaded) << "cleared while the load is out";
    harness().step(3);
    EXPECT_TRUE(catalogue.hasLoaded) << "the local texts come back after the error";
}

TEST_F(CloudSave, OfflineTheSaveAndLoadSendNothing) {
    signedInScripted();
    // The sign-in has already sent requests, so the test compares against this count instead of
    // zero.
    const std::size_t sent = scripted().sent().size();
    InternetCheckController::isInternetConnected = false;
    // Marks a change as pending so that SetUserData has something to save. The flag is expected to
    // be cleared even though nothing is sent.
    GlobalVars::isThereChangeSinceLastCloudSave = true;
    manager().SetUserData();
    manager().GetUserData();
    manager().LoginWithEmail(u"a@example.com", u"secret-pass");
    manager().RegisterWithEmail(u"a@example.com", u"secret-pass");
    runFor(1);
    EXPECT_EQ(scripted().sent().size(), sent);
    EXPECT_FALSE(GlobalVars::isThereChangeSinceLastCloudSave);
    // An email sign-in or registration tried offline ends quietly, without raising a login error.
    EXPECT_TRUE(loginErrors.empty());
}

// Shows which copy wins by the order of requests. With 5 local saves, a cloud count of 9 wins,
// while an equal 5 or the unreadable x9 loses; public statistics win even beside a cloud count of
// 1.
TEST_F(CloudSave, ACloudCopyIsNewerWhenItHasPublicStatisticsOrMoreSaves) {
    struct Case {
        const char* what;
        json records;
        int localSaves;
        bool cloudWins;
    };
    const json stats = {{"Value", R"({"gamesPlayed":7})"}, {"Permission", "Public"}};
    const Case cases[] = {
        {"public statistics with fewer saves", {{"publicStats", stats}, {"savesMade", {{"Value", "1"}}}}, 5, true},
        {"more saves", {{"savesMade", {{"Value", "9"}}}}, 5, true},
        {"equal saves", {{"savesMade", {{"Value", "5"}}}}, 5, false},
        {"a save count that is no number", {{"savesMade", {{"Value", "x9"}}}}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a fresh run. The guest id is removed from both the credential store and
        // GlobalVars, so no case signs in with an id left by the one before.
        endGame();
        resetClientState();
        credentials().remove("customPlayFabID");
        GlobalVars::customPlayFabID.reset();
        loggedInEvents = 0;
        // The local state is set before the game starts, so it is there when the cloud copy is
        // compared with it. Zero games played means that the 7 checked at the end can only come
        // from the cloud record.
        GlobalVars::savesMade = c.localSaves;
        GlobalVars::gamesPlayed = 0;
        startGame(Wire::Scripted);
        auto& wire = scripted();
        wire.answerBackend("LoginWithCustomID", {{"PlayFabId", "P1"}, {"SessionTicket", "t"}, {"NewlyCreated", false}});
        wire.answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "Nia"}}}}}});
        wire.answerBackend("GetCatalogItems", {{"Catalog", json::array()}});
        wire.answerBackend("GetUserData", {{"Data", c.records}});
        wire.answerBackend("UpdateUserData", {{"DataVersion", 1}});
        wire.answerBackend("GetUserInventory", {{"VirtualCurrency", {{"GC", 80}}}});
        manager().LoginWithCustomID(u"c1", false);
        ASSERT_TRUE(runUntil([&] { return GlobalVars::goldCoins == 80; }));
        runFor(0.2f);
        // The local copy goes up at once when it wins, before the coins are read; a newer cloud copy is
        // only sent back after the coins.
        std::size_t firstUpload = SIZE_MAX, firstCoinRead = SIZE_MAX;
        const auto& sent = wire.sent();
        for (std::size_t i = 0; i < sent.size(); ++i) {
            // UpdateUserData also carries other records, so only a body with jsonSaveData counts
            // as an upload of the save.
            if (firstUpload == SIZE_MAX && sent[i].url.find("UpdateUserData") != std::string::npos &&
                sent[i].body.find("jsonSaveData") != std::string::npos)
                firstUpload = i;
            if (firstCoinRead == SIZE_MAX && sent[i].url.find("GetUserInventory") != std::string::npos) firstCoinRead = i;
        }
        ASSERT_NE(firstCoinRead, SIZE_MAX);
        // SIZE_MAX stands for not found. A winning cloud copy therefore passes whether the save is
        // sent after the coin read or not at all, while a winning local copy needs a real upload
        // before it.
        EXPECT_EQ(firstUpload < firstCoinRead, !c.cloudWins);
        if (c.records.contains("publicStats")) {
            EXPECT_EQ(GlobalVars::gamesPlayed, 7);
        }
    }
}

class CloudScripts : public BackendFixture {};

// A new account starts with 250 coins. A price of 1200 exceeds that and a price of 0 is refused
// whatever the balance, so neither changes it; the purchase at 50 leaves 200, which is read back
// from the services afterwards.
TEST_F(CloudScripts, OnlyAConfirmedResultCompletesTheCallerAndTheDelayedOneComesASecondLater) {
    GlobalVars::LoadGameData();
    startGame();
    harness().step();
    manager().LoginWithCustomID(u"buyer", true);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1 && GlobalVars::goldCoins == 250; }));
    const std::string me = toUtf8(manager().PlayFabId);

    struct Case {
        const char* what;
        int price;
        std::vector<std::string> items;
        bool confirmed;
    };
    const Case cases[] = {
        {"more than the balance", 1200, {"head/Crown"}, false},
        {"no price at all", 0, {"bottom/Socks"}, false},
        {"affordable", 50, {"bottom/Socks"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int equipped = 0, failed = 0;
        // The first callback runs on a confirmed result and the last one on a failure; the flag
        // between them turns the delay off. Counting both shows that exactly one of them ran.
        manager().executeCloudScript(
            PlayFabManager::CURRENCY_HANDLER, CurrencyBuyArgs{PlayFabManager::GOLD_COINS_CURRENCY, me, "buy", c.price, c.items},
            [&] { ++equipped; }, false, [&] { ++failed; });
        ASSERT_TRUE(runUntil([&] { return equipped + failed > 0; }));
        EXPECT_EQ(equipped, c.confirmed ? 1 : 0);
        EXPECT_EQ(failed, c.confirmed ? 0 : 1);
    }
    bool updated = false;
    // Reads the balance from the services again, so the check does not depend on what the client
    // worked out for itself.
    manager().updateCurrency([&] { updated = true; });
    ASSERT_TRUE(runUntil([&] { return updated; }));
    EXPECT_EQ(GlobalVars::goldCoins, 200) << "only the confirmed purchase was charged";

    // With the delay the completion comes 1 s after the answer, not before.
    int done = 0;
    manager().executeCloudScript(PlayFabManager::CURRENCY_HANDLER,
                                 CurrencyBuyArgs{PlayFabManager::GOLD_COINS_CURRENCY, me, "buy", 100, {"head/Cap"}},
                                 [&] { ++done; }, true);
    const auto& wire = platform::services::ServiceConnection::current()->transport();
    // No request pending means that the answer has arrived, so the game time read next marks the
    // start of the delay. It may be read slightly after the answer was handled, hence the 0.05 s
    // of tolerance below.
    ASSERT_TRUE(runUntil([&] { return wire.pending() == 0; }));
    const float answeredAt = harness().time().time();
    ASSERT_TRUE(runUntil([&] { return done == 1; }));
    EXPECT_GE(harness().time().time() - answeredAt, 1.0f - 0.05f);
}

// A script can run without a transport error and still refuse. A result fails when refused is true
// or Error holds an object; a null result, one with neither key, and one whose Error is null all
// count as confirmed.
TEST_F(CloudScripts, AResultMarkedRefusedIsAFailureEvenWithoutAnErrorAnswer) {
    struct Case {
        json result;
        bool confirmed;
    };
    const Case cases[] = {
        {{{"balance", 10}}, true},
        {nullptr, true},
        {{{"refused", true}, {"reason", "stock"}}, false},
        {{{"Error", {{"Message", "thrown inside the script"}}}}, false},
        {{{"Error", nullptr}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayFabManager::isConfirmedScriptResult(c.result), c.confirmed) << c.result.dump();
}

}  // namespace
}  // namespace tallowmir
