/*
 * Runs cloud scripts against a back end host and checks which calls pay, charge, update or refuse.
 * The tests sign in players, move a test clock where a rule depends on time, run scripts with a
 * player's ticket, and read the balance, ledger, user data or log back. Coin operations share one
 * script, currencyAddHandler, in which rewardType picks the operation. Players, money and time
 * carry over from step to step within a test, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include "services/backend/Wallet.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using tests::ServicesFixture;

class BackendCloudScripts : public ServicesFixture {
protected:
    // Sends no amount, so the back end alone decides what a reward is worth. The PID is that of
    // the player passed in, who need not be the one whose ticket runs the script.
    nlohmann::json coins(const Player& player, const std::string& rewardType) {
        return {{"PID", player.id}, {"currency", "GC"}, {"rewardType", rewardType}};
    }
    // Adds up the player's ledger entries straight from the database. The sum leaves through a
    // captured variable, because the callback's own return value is the bool that transaction
    // expects.
    std::int64_t ledgerSum(const Player& player) {
        std::int64_t sum = 0;
        host->backend().database().transaction([&] {
            sum = services::backend::Wallet::ledgerSum(host->backend().database(), player.id);
            return true;
        });
        return sum;
    }
};

// One player through a sequence of coin scripts: each row is allowed or refused, and the balance after it.
TEST_F(BackendCloudScripts, CurrencyHandlerTable) {
    auto ann = signIn("ann");
    // Fatal on failure, since all the balances in the table are counted from 250.
    ASSERT_EQ(balance(ann), 250) << "the starting balance";
    // advanceMinutes comes last and defaults to 0, so rows without a wait can leave it out.
    struct Row { const char* what; nlohmann::json arguments; bool allowed; std::int64_t balanceAfter; std::int64_t advanceMinutes = 0; };
    // Both lambdas run while the table is being built, so the rows keep the id of this first
    // sign-in. The sign-ins inside the loop do not alter them.
    auto args = [&](const char* rewardType) { return coins(ann, rewardType); };
    auto buy = [&](nlohmann::json price) {
        return nlohmann::json{{"currency", "GC"}, {"PID", ann.id}, {"rewardType", "buy"}, {"price", price},
                              {"items", {"bottom/Socks"}}};
    };
    // Rows build on each other, so moving or inserting one shifts the balances after it; a refused
    // row repeats the balance before it. For example, 200 less pay50 is 150, and win50 then adds
    // 100 for 250, while draw100 only returns the 100 staked. A win is refused straight after its
    // stake and accepted a minute later; a refund is the reverse, accepted at once and refused
    // after a minute.
    const Row rows[] = {
        {"price 0", buy(0), false, 250},
        {"negative price", buy(-5), false, 250},
        {"price as text", buy("10"), false, 250},
        {"fractional price", buy(1.5), false, 250},
        {"price above the balance", buy(251), false, 250},
        {"a fair buy", buy(50), true, 200},
        {"an item owned already", buy(50), false, 200},
        {"other currency", {{"currency", "XX"}, {"PID", ann.id}, {"rewardType", "buy"}, {"price", 1}}, false, 200},
        {"win without a stake", args("win50"), false, 200},
        {"stake of no tier", args("pay75"), false, 200},
        {"stake 50", args("pay50"), true, 150},
        {"draw of another tier", args("draw100"), false, 150},
        {"win at once, with no match recorded", args("win50"), false, 150},
        {"win after a match's length", args("win50"), true, 250, 1},
        {"a second win on one stake", args("win50"), false, 250},
        {"stake 100", args("pay100"), true, 150},
        {"draw gives the stake back", args("draw100"), true, 250, 1},
        {"stake above the balance", args("pay500"), false, 250},
        {"refund without a stake", args("refund50"), false, 250},
        {"stake 50 again", args("pay50"), true, 200},
        {"refund of another tier", args("refund100"), false, 200},
        {"refund of a match that never started", args("refund50"), true, 250},
        {"a second refund of it", args("refund50"), false, 250},
        {"win on the refunded stake", args("win50"), false, 250, 1},
        {"stake 50 once more", args("pay50"), true, 200},
        {"refund after a match's length", args("refund50"), false, 200, 1},
        {"the stake is still settled", args("win50"), true, 300},
        {"stake 50 for a match lost", args("pay50"), true, 250},
        {"stake 50 for the next match", args("pay50"), true, 200, 1},
        {"its win", args("win50"), true, 300, 1},
        {"that win claimed again later, the lost stake still open", args("win50"), false, 300, 5},
        {"tutorial reward", args("tutorialDone"), true, 800},
        {"second tutorial reward", args("tutorialDone"), false, 800},
        {"rewarded video never watched", args("rewardedAd"), false, 800},
        {"daily out of order", args("daily2"), false, 800},
        {"first daily", args("daily1"), true, 900},
        {"next daily at once", args("daily2"), false, 900},
        {"next daily a minute early", args("daily2"), false, 900, 1439},
        {"next daily after 1440 minutes", args("daily2"), true, 1200, 1},
        {"unknown reward", args("jackpot"), false, 1200},
    };
    for (const auto& row : rows) {
        // The wait passes before the row's script runs. Waits add up over the rows: the second
        // daily is refused at 1439 minutes and paid one minute later, which also shows that a
        // refused claim does not restart the wait.
        if (row.advanceMinutes > 0) {
            clock->advance(row.advanceMinutes * 60);
            ann = signIn("ann");  // a day later the old ticket has expired
        }
        int status = 0;
        const auto answer = script(ann, "currencyAddHandler", row.arguments, &status);
        EXPECT_EQ(status == 200, row.allowed) << row.what << ": " << answer.dump();
        if (row.allowed) {
            EXPECT_EQ(answer["data"]["FunctionResult"]["balance"], row.balanceAfter) << row.what;
        } else {
            // Refused rows share one error code, whatever the reason for the refusal.
            EXPECT_EQ(answer["errorCode"], 1400) << row.what;
        }
        // Read separately from the script's answer, so a refused call that still moved coins would
        // show up here.
        EXPECT_EQ(balance(ann), row.balanceAfter) << row.what;
    }
    // Equality also means that the 250 starting coins have a ledger entry; without one the sum
    // would fall 250 short.
    EXPECT_EQ(ledgerSum(ann), balance(ann)) << "every change is in the ledger";
}

TEST_F(BackendCloudScripts, DailiesCycleThroughSevenAmounts) {
    auto ann = signIn("ann");
    std::int64_t expected = balance(ann);
    // Indexed by claim, not by day: the eighth entry is the first amount again, because claim 7
    // gives 7 % 7 + 1 = 1 and so asks for daily1.
    const std::int64_t amounts[] = {100, 300, 500, 700, 900, 1100, 1500, 100};
    for (int claim = 0; claim < 8; ++claim) {
        int status = 0;
        script(ann, "currencyAddHandler", coins(ann, "daily" + std::to_string(claim % 7 + 1)), &status);
        // Fatal, because a missed claim would put every later expected balance out.
        ASSERT_EQ(status, 200) << claim;
        expected += amounts[claim];
        EXPECT_EQ(balance(ann), expected) << claim;
        // 1440 minutes in seconds, the wait the next daily needs. The ticket does not last that
        // long, hence the new sign-in.
        clock->advance(1440 * 60);
        ann = signIn("ann");
    }
}

TEST_F(BackendCloudScripts, TheCallerIsTheSessionNotThePid) {
    const auto thief = signIn("thief");
    const auto victim = signIn("victim");
    int status = 0;
    // The thief's ticket runs a purchase that names the victim. The ticket decides who pays: 250 -
    // 100 leaves the thief 150, and the victim keeps 250.
    script(thief, "currencyAddHandler",
           {{"currency", "GC"}, {"PID", victim.id}, {"rewardType", "buy"}, {"price", 100}, {"items", {"head/Cap"}}}, &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(balance(victim), 250);
    EXPECT_EQ(balance(thief), 150);
    // The same mismatch with a reward: the 500 coins go to the thief, 150 + 500 = 650. The
    // victim's claim below must still succeed, so this one may not use up the victim's single
    // tutorial reward.
    script(thief, "currencyAddHandler", coins(victim, "tutorialDone"), &status);
    EXPECT_EQ(balance(thief), 650);
    script(victim, "currencyAddHandler", coins(victim, "tutorialDone"), &status);
    EXPECT_EQ(status, 200) << "the victim's own tutorial reward is still there";
}

TEST_F(BackendCloudScripts, RewardedVideoPaysOnceAfterItRanToTheEnd) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    // Takes the ticket as bare text rather than a player, so that the call without a ticket can be
    // made too.
    auto ads = [&](const std::string& path, const nlohmann::json& body, const std::string& ticket) {
        return client->request("POST", "/ads/rewarded/" + path, body.dump(), {{"X-Authorization", ticket}});
    };
    EXPECT_EQ(ads("start", {{"placement", "rewarded"}}, "").status, 401);
    const auto started = ads("start", {{"placement", "rewarded"}}, ann.ticket).json();
    const std::string adId = started["adId"];
    EXPECT_EQ(started["durationSeconds"], 5);

    // Completing too early must not use up the video, since the same adId is completed
    // successfully after the clock moves 5 seconds. Bob's failed attempt must leave it usable as
    // well.
    EXPECT_EQ(ads("complete", {{"adId", adId}}, ann.ticket).json()["error"], "VideoNotFinished");
    clock->advance(5);
    EXPECT_EQ(ads("complete", {{"adId", adId}}, bob.ticket).status, 404) << "another player cannot complete it";
    const auto completed = ads("complete", {{"adId", adId}}, ann.ticket);
    ASSERT_EQ(completed.status, 200);
    EXPECT_TRUE(completed.json()["rewardValid"].get<bool>());
    EXPECT_EQ(ads("complete", {{"adId", adId}}, ann.ticket).status, 404) << "one completion per video";

    int status = 0;
    // Completing the video pays nothing by itself; the coins come from this script. One completion
    // covers one claim by the player who watched, so Ann goes from 250 to 275 and her second claim
    // fails.
    script(bob, "currencyAddHandler", coins(bob, "rewardedAd"), &status);
    EXPECT_NE(status, 200) << "the completion is Ann's";
    script(ann, "currencyAddHandler", coins(ann, "rewardedAd"), &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(balance(ann), 275);
    script(ann, "currencyAddHandler", coins(ann, "rewardedAd"), &status);
    EXPECT_NE(status, 200);
    EXPECT_EQ(balance(ann), 275);
}

TEST_F(BackendCloudScripts, BotStatsOnlyForBots) {
    const auto ann = signIn("ann");
    const auto bots = call("GetLeaderboard", {{"StatisticName", "bots"}, {"MaxResultsCount", 100}}, ann.ticket).json()["data"]["Leaderboard"];
    const std::string bot = bots[0]["PlayFabId"];
    // The record is stored as JSON text inside a JSON answer, so it is parsed a second time. A
    // player without one gives a null value, which the last check of the test relies on.
    auto publicStats = [&](const std::string& id) {
        const auto data = call("GetUserData", {{"PlayFabId", id}}, ann.ticket).json()["data"]["Data"];
        return data.contains("publicStats") ? nlohmann::json::parse(data["publicStats"]["Value"].get<std::string>()) : nlohmann::json();
    };
    // Seeded bots already have games on record, so the counters are compared with this snapshot
    // and not with fixed numbers.
    const auto before = publicStats(bot);
    int status = 0;
    script(ann, "giveBotStats", {{"PID", bot}, {"hasWon", 1}, {"botPoints", 500}, {"isFullGame", true}}, &status);
    ASSERT_EQ(status, 200);
    const auto after = publicStats(bot);
    EXPECT_EQ(after["gamesPlayed"], before["gamesPlayed"].get<int>() + 1);
    EXPECT_EQ(after["gamesWon"], before["gamesWon"].get<int>() + 1);
    // Expected to be the 500 of this game itself, not added to the earlier value as allScore is.
    EXPECT_EQ(after["highestScore"], 500);
    EXPECT_EQ(after["fullGamesPlayed"], before["fullGamesPlayed"].get<int>() + 1);
    EXPECT_EQ(after["allScore"], before["allScore"].get<int>() + 500);

    struct Case { const char* what; nlohmann::json arguments; };
    const Case refused[] = {
        {"a player is not a bot", {{"PID", ann.id}, {"hasWon", 1}, {"botPoints", 10}, {"isFullGame", true}}},
        {"hasWon out of range", {{"PID", bot}, {"hasWon", 2}, {"botPoints", 10}, {"isFullGame", true}}},
        {"negative points", {{"PID", bot}, {"hasWon", 0}, {"botPoints", -1}, {"isFullGame", true}}},
        {"missing flag", {{"PID", bot}, {"hasWon", 0}, {"botPoints", 1}}},
    };
    for (const auto& c : refused) {
        script(ann, "giveBotStats", c.arguments, &status);
        EXPECT_EQ(status, 400) << c.what;
    }
    // Compares the whole record with the state after the accepted call, so a refused call that
    // changed even one field is noticed.
    EXPECT_EQ(publicStats(bot), after);
    // The refused call naming Ann must not have created a record for her either.
    EXPECT_TRUE(publicStats(ann.id).is_null());
}

TEST_F(BackendCloudScripts, MergeNeedsProofOfTheGuest) {
    const auto guest = signIn("guest");
    int status = 0;
    script(guest, "currencyAddHandler", coins(guest, "tutorialDone"), &status);  // the guest holds 750
    ASSERT_EQ(call("RegisterPlayFabUser", {{"Email", "eve@example.com"}, {"Password", "secret12"}}).status, 200);
    const auto otherGuest = signIn("other-guest");

    // Signed in by e-mail without the guest's ticket: no proof.
    const auto plain = call("LoginWithEmailAddress", {{"Email", "eve@example.com"}, {"Password", "secret12"}}).json()["data"];
    // Built by hand because Eve signs in by e-mail. Her id stays the same for the whole test,
    // while her ticket is replaced once she signs in with proof.
    Player eve{plain["PlayFabId"], plain["SessionTicket"]};
    script(eve, "MergeAccounts", {{"guestPID", guest.id}, {"userPID", eve.id}}, &status);
    EXPECT_EQ(status, 400);

    // Signed in while holding the guest's valid ticket: that guest, and only that one, may be merged.
    const auto proven = client->postJson("/Client/LoginWithEmailAddress", {{"Email", "eve@example.com"}, {"Password", "secret12"}},
                                         guest.ticket).json()["data"];
    eve.ticket = proven["SessionTicket"];
    // Runs before the valid merge on the same ticket, so it also shows that a refused attempt does
    // not use up the proof.
    script(eve, "MergeAccounts", {{"guestPID", otherGuest.id}, {"userPID", eve.id}}, &status);
    EXPECT_EQ(status, 400) << "a forged guest id";
    const auto merged = script(eve, "MergeAccounts", {{"guestPID", guest.id}, {"userPID", eve.id}}, &status);
    ASSERT_EQ(status, 200) << merged.dump();
    // The merge adds the guest's coins, 250 from the start and 500 from the tutorial, to Eve's own
    // 250.
    EXPECT_EQ(balance(eve), 250 + 750);
    script(eve, "MergeAccounts", {{"guestPID", guest.id}, {"userPID", eve.id}}, &status);
    EXPECT_EQ(status, 400) << "once";
    // CreateAccount is false so that the login can only find an existing account and not open a
    // new one under the same id.
    EXPECT_EQ(call("LoginWithCustomID", {{"CustomId", "guest"}, {"CreateAccount", false}}).json()["errorCode"], 1001)
        << "the merged guest no longer signs in";
    // The merged coins must be in Eve's ledger as well as in her balance.
    EXPECT_EQ(ledgerSum(eve), balance(eve));
}

TEST_F(BackendCloudScripts, UnknownScriptsAndBadParameters) {
    const auto ann = signIn("ann");
    int status = 0;
    // An unknown script name and a parameter of the wrong type have separate error codes. The last
    // two calls separate a missing function name, 400, from a missing ticket, 401.
    EXPECT_EQ(script(ann, "grantEverything", nlohmann::json::object(), &status)["errorCode"], 1401);
    EXPECT_EQ(script(ann, "currencyAddHandler", "not an object", &status)["errorCode"], 1000);
    EXPECT_EQ(call("ExecuteCloudScript", {{"FunctionParameter", nlohmann::json::object()}}, ann.ticket).status, 400);
    EXPECT_EQ(call("ExecuteCloudScript", {{"FunctionName", "currencyAddHandler"}}).status, 401);
}

}  // namespace

TEST_F(BackendCloudScripts, AForgedPidReachesTheLogEscapedAndCut) {
    const auto ann = signIn("ann");
    tests::LogCapture log;
    // The text after the line break imitates a log entry of its own. It stands ahead of the 204800
    // filler characters so that it survives when the PID is cut.
    const std::string pid = "X\n[error] backend: forged line" + std::string(200 * 1024, 'x');
    int status = 0;
    script(ann, "currencyAddHandler", {{"PID", pid}, {"currency", "GC"}, {"rewardType", "tutorialDone"}}, &status);
    EXPECT_EQ(status, 200) << "the caller is paid; the PID only names someone";
    bool mentioned = false;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a line break from the client";
        EXPECT_LT(line.text.size(), 1000u) << "a 200 KB PID in the log";
        mentioned = mentioned || line.text.find("forged line") != std::string::npos;
    }
    // Without this the checks in the loop would also pass if the PID had never been logged.
    EXPECT_TRUE(mentioned);
}
