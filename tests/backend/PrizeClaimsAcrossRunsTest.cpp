// A match prize whose claim got no answer before the app closed, against the real back end over several runs.

#include <gtest/gtest.h>

#include "backend/MatchStakeArgs.h"
#include "online/MultiplayerGameController.h"
#include "online/PendingPrizeClaims.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::toUtf8;

constexpr std::int64_t kStart = 1'750'000'000;

class PrizeClaimsAcrossRuns : public BackendFixture {
protected:
    PrizeClaimsAcrossRuns() { serverClock = std::make_shared<services::backend::ManualServerClock>(kStart); }

    // A run of the game (the first or the next) with the online service in it, signed in as the guest of the id.
    void run(const std::u16string& guest, bool fresh = false) {
        restartGame();
        auto& holder = harness().engine().createObject("OnlineServices");
        harness().engine().dontDestroyOnLoad(holder);
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(nullptr);
        harness().step();
        manager().LoginWithCustomID(guest, fresh);
        ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
        me = {toUtf8(manager().PlayFabId), manager().currentContext};
    }
    // A fake match of the stake, lasting long enough for the back end to pay it.
    void playFakeMatch(int stake) {
        bool charged = false;
        manager().executeCloudScript(PlayFabManager::CURRENCY_HANDLER,
                                     MatchStakeArgs{"GC", me.id, "pay" + std::to_string(stake)}, [&] { charged = true; });
        ASSERT_TRUE(runUntil([&] { return charged; }));
        serverClock->advance(120);
        online->lastPay = stake;
    }
    // Lets every answer on its way come in.
    void settle() {
        const auto& wire = platform::services::ServiceConnection::current()->transport();
        ASSERT_TRUE(runUntil([&] { return wire.pending() == 0; }));
        runFor(0.5f);
    }
    int coinsOf(const Account& account) {
        const auto answer = direct->postJson("/Client/GetUserInventory", json::object(), account.ticket);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json()["data"]["VirtualCurrency"].value("GC", -1);
    }
    bool kept(const Account& account) { return preferences().hasKey(PendingPrizeClaims::keyOf(account.id)); }
    int claimsSentThisRun() {
        int sent = 0;
        for (const auto& line : harness().log().lines())
            if (line.text.find("sending the kept claim") != std::string::npos) ++sent;
        return sent;
    }

    MultiplayerGameController* online = nullptr;
    Account me;
};

TEST_F(PrizeClaimsAcrossRuns, AWinWhoseClaimNeverLeftIsPaidAtTheNextStartOnce) {
    run(u"winner-guest", true);
    playFakeMatch(100);
    const int afterStake = coinsOf(me);
    online->playerWon();
    // The app closes in the same frame: the claim never reaches the back end.
    EXPECT_TRUE(kept(me));
    endGame();
    EXPECT_EQ(coinsOf(me), afterStake);

    run(u"winner-guest");
    settle();
    EXPECT_EQ(claimsSentThisRun(), 1);
    EXPECT_EQ(coinsOf(me), afterStake + 200);
    EXPECT_FALSE(kept(me)) << "confirmed, so no longer kept";

    run(u"winner-guest");
    settle();
    EXPECT_EQ(claimsSentThisRun(), 0) << "a confirmed claim is not sent again";
    EXPECT_EQ(coinsOf(me), afterStake + 200);
}

// The back end paid, but the answer was lost with the app: the claim is still kept, goes again, and the back
// end refuses it, whatever other stakes of the tier are open.
TEST_F(PrizeClaimsAcrossRuns, AClaimSentAgainAfterItWasPaidPaysNothingMore) {
    struct Case {
        const char* what;
        int staleStakes;  // stakes of the tier left open before (matches lost against the bot)
    };
    for (const Case c : {Case{"no other stake open", 0}, Case{"a lost match's stake still open", 1}}) {
        SCOPED_TRACE(c.what);
        const std::u16string guest = u"paid-guest-" + platform::engine::fromUtf8(std::to_string(c.staleStakes));
        run(guest, true);
        for (int i = 0; i < c.staleStakes; ++i) playFakeMatch(50);
        playFakeMatch(50);
        online->playerWon();
        settle();
        ASSERT_FALSE(kept(me));
        const int paid = coinsOf(me);
        // What the store holds had the app closed between the payment and its answer.
        preferences().setString(PendingPrizeClaims::keyOf(me.id),
                                platform::engine::fromUtf8(json::array({{{"account", me.id}, {"rewardType", "win50"}}}).dump()));
        serverClock->advance(600);

        run(guest);
        settle();
        EXPECT_EQ(claimsSentThisRun(), 1);
        EXPECT_EQ(coinsOf(me), paid) << "paid once only";
        EXPECT_FALSE(kept(me)) << "refused for good, so no longer kept";
        endGame();
    }
}

TEST_F(PrizeClaimsAcrossRuns, AnotherAccountSignedInDoesNotSendTheFirstAccountsClaim) {
    run(u"first-guest", true);
    playFakeMatch(100);
    const Account first = me;
    const int afterStake = coinsOf(first);
    online->playerWon();
    endGame();

    run(u"second-guest", true);
    settle();
    EXPECT_EQ(claimsSentThisRun(), 0);
    EXPECT_EQ(coinsOf(first), afterStake);
    EXPECT_TRUE(kept(first)) << "kept for its own account";

    run(u"first-guest");
    settle();
    EXPECT_EQ(claimsSentThisRun(), 1);
    EXPECT_EQ(coinsOf(first), afterStake + 200);
    EXPECT_FALSE(kept(first));
}

}  // namespace
}  // namespace tallowmir
