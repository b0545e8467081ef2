/*
 * Tests the typed backend client in three ways: against the real test server, against a scripted
 * transport that fixes the answer and records the request, and through its time parser alone.
 * Results arrive in callbacks that run while the transport is polled. A live step therefore clears
 * done, issues its calls and runs frames until a callback sets done again.
 */
#include "platform/services/HttpBackendApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/CurlHttpTransport.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "tests/services/ServicesFixture.h"

namespace {

using platform::services::BackendApi;
using platform::services::CurlHttpTransport;
using platform::services::HttpBackendApi;
using platform::services::ScriptedHttpTransport;
using platform::services::ServiceError;

class HttpBackendApiTest : public tests::ServicesFixture {
protected:
    // Runs frames until the callbacks set done, for a few seconds at most.
    void frames(const bool& done) {
        // The flag is a reference, so a callback that runs inside poll is seen by the loop
        // condition. The assertion at the end returns from frames only, so the calling test
        // carries on after a timeout.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            transport.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
    // Records a failure but leaves done unset, so the wait that follows runs to its deadline and
    // fails as well.
    static BackendApi::ErrorCallback unexpected() {
        return [](const ServiceError& e) { ADD_FAILURE() << e.error << ": " << e.errorMessage; };
    }

    CurlHttpTransport transport;
};

TEST_F(HttpBackendApiTest, TypedAnswersFromTheRealServer) {
    HttpBackendApi api(transport, host->baseUrl(), "TALLOWMIR");
    bool done = false;
    BackendApi::SignIn signIn;
    api.loginWithCustomId("typed", true, [&](const BackendApi::SignIn& s) { signIn = s; done = true; }, unexpected());
    frames(done);
    EXPECT_TRUE(signIn.newlyCreated);
    EXPECT_EQ(signIn.countryCode, "US");
    // The client keeps the player id from the sign-in answer.
    EXPECT_EQ(api.playFabId(), signIn.playFabId);

    done = false;
    std::vector<BackendApi::LeaderboardEntry> bots;
    api.getLeaderboard("bots", 0, 100, [&](const std::vector<BackendApi::LeaderboardEntry>& e) { bots = e; done = true; }, unexpected());
    frames(done);
    // Up to 100 entries are requested and the board holds 20. Positions count from 1 although the
    // request starts at 0.
    ASSERT_EQ(bots.size(), 20u);
    EXPECT_EQ(bots[0].position, 1);
    EXPECT_FALSE(bots[0].displayName.empty());
    EXPECT_EQ(bots[0].countryCode.size(), 2u);

    done = false;
    std::int64_t serverTime = 0;
    int coins = 0;
    int answered = 0;  // two calls on two connections: either may answer first
    // The first answer makes the count 1 and assigns false; the second makes it 2 and assigns
    // true. Neither callback can end the wait alone.
    api.getServerTime([&](std::int64_t t) { serverTime = t; done = ++answered == 2; }, unexpected());
    api.getCurrency("GC", [&](int c) { coins = c; done = ++answered == 2; }, unexpected());
    frames(done);
    EXPECT_EQ(coins, 250);
    EXPECT_EQ(serverTime, kStart);

    done = false;
    ServiceError refusal;
    // Both callbacks set done, so a payout that should have been refused fails at once instead of
    // after the timeout.
    api.executeCloudScript("currencyAddHandler", {{"currency", "GC"}, {"rewardType", "win50"}},
                           [&](const nlohmann::json&) { ADD_FAILURE() << "a win without a stake paid"; done = true; },
                           [&](const ServiceError& e) { refusal = e; done = true; });
    frames(done);
    EXPECT_EQ(refusal.errorCode, 1400);

    done = false;
    api.updateUserData({{"publicStats", "{}"}}, BackendApi::Permission::Public, [&] { done = true; }, unexpected());
    frames(done);
    done = false;
    std::vector<BackendApi::UserDataRecord> records;
    // The records requested belong to the first leaderboard entry, not to the signed-in player who
    // has just written publicStats.
    api.getUserData(bots[0].playFabId, [&](const std::vector<BackendApi::UserDataRecord>& r) { records = r; done = true; }, unexpected());
    frames(done);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, "publicStats");
    EXPECT_EQ(records[0].permission, "Public");
}

TEST(HttpBackendApi, SignInWithoutLocationLeavesTheCountryUnset) {
    ScriptedHttpTransport transport;
    // The profile is present but its list of locations is empty, which must leave the optional
    // country unset rather than fail the sign-in.
    transport.answerBackend("LoginWithEmailAddress",
                            {{"PlayFabId", "P"}, {"SessionTicket", "T"}, {"NewlyCreated", false},
                             {"InfoResultPayload", {{"PlayerProfile", {{"Locations", nlohmann::json::array()}}}}}});
    HttpBackendApi api(transport, "http://fake", "TITLE");
    std::optional<BackendApi::SignIn> result;
    api.loginWithEmail("a@b.cd", "secret12", [&](const BackendApi::SignIn& s) { result = s; }, nullptr);
    // The scripted answer is delivered by this poll, so result stays empty until then.
    transport.poll();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->countryCode);
    const auto sent = transport.sentBackendBodies("LoginWithEmailAddress");
    EXPECT_EQ(sent[0]["TitleId"], "TITLE");
    // The request itself has to ask for locations.
    EXPECT_TRUE(sent[0]["InfoRequestParameters"]["ProfileConstraints"]["ShowLocations"].get<bool>());
}

TEST(HttpBackendApi, ParsesUtcTimes) {
    struct Case { const char* text; std::optional<std::int64_t> seconds; };
    // Fractional seconds are optional. The epoch parses to 0, which has to stay distinct from
    // nullopt, the result for month 13, for plain words and for empty text.
    const Case cases[] = {
        {"2026-12-23T12:00:00.000Z", 1798027200},
        {"2026-12-23T12:00:00Z", 1798027200},
        {"1970-01-01T00:00:00Z", 0},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpBackendApi::parseUtc(c.text), c.seconds) << c.text;
}

}  // namespace
