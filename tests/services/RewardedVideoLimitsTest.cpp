/*
 * Checks through the HTTP service that rewarded videos pay no faster than they can be watched, and
 * no more often per hour than configured. Tests start and complete videos with a player's ticket
 * and move the fixture's clock instead of waiting. They then claim rewards until the service
 * refuses, which shows how many videos were really accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

// Rewarded videos as a farming script would ask for them, with a small hourly limit.
class RewardedVideoLimits : public ServicesFixture {
protected:
    // Small values keep the sums easy: a video takes 5 seconds, and 3 may count per hour.
    void configure(services::server::ServicesHostOptions& options) override {
        options.rewardedVideoSeconds = 5;
        options.rewardedVideosPerHour = 3;
    }
    tests::HttpTestClient::Answer ads(const std::string& path, const nlohmann::json& body, const Player& player) {
        return client->request("POST", "/ads/rewarded/" + path, body.dump(), {{"X-Authorization", player.ticket}});
    }
    // Gives an empty id when the answer holds none, as when the start is refused.
    std::string start(const Player& player) { return ads("start", {{"placement", "rewarded"}}, player).json().value("adId", ""); }
    int complete(const Player& player, const std::string& adId) { return ads("complete", {{"adId", adId}}, player).status; }
    // Claims for real: each 200 uses up one completed video and pays for it, so a second call
    // counts only videos completed since.
    int paidVideos(const Player& player) {
        int paid = 0;
        while (true) {
            int status = 0;
            script(player, "currencyAddHandler", {{"PID", player.id}, {"currency", "GC"}, {"rewardType", "rewardedAd"}}, &status);
            if (status != 200) return paid;
            ++paid;
        }
    }
};

TEST_F(RewardedVideoLimits, VideosStartedAtOncePayOnlyAsWatchedOneAfterTheOther) {
    const auto ann = signIn("ann");
    std::vector<std::string> started;
    for (int i = 0; i < 101; ++i) started.push_back(start(ann));
    clock->advance(5);
    int completed = 0;
    // The comparison adds 1 for each accepted completion. All 101 were started at the same moment,
    // so 5 seconds later only one can have been watched in full.
    for (const auto& adId : started) completed += complete(ann, adId) == 200;
    EXPECT_EQ(completed, 1) << "one video's length has passed";
    EXPECT_EQ(paidVideos(ann), 1);
    EXPECT_EQ(balance(ann), 275);
}

TEST_F(RewardedVideoLimits, AnotherPlayersFloodLeavesAVideoStanding) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    // Started before Ann's flood and completed after it, so it only survives if her starts cannot
    // push it out.
    const std::string bobsVideo = start(bob);
    for (int i = 0; i < 10001; ++i) start(ann);  // more than a shared store of 10,000 would keep
    clock->advance(5);
    EXPECT_EQ(complete(bob, bobsVideo), 200);
    EXPECT_EQ(paidVideos(bob), 1);
}

TEST_F(RewardedVideoLimits, AnHourHoldsOnlySoManyVideos) {
    const auto ann = signIn("ann");
    for (int i = 0; i < 3; ++i) {
        const std::string adId = start(ann);
        clock->advance(5);
        ASSERT_EQ(complete(ann, adId), 200) << "video " << i + 1;
    }
    // The hourly limit already refuses the start, so nobody watches a video that could not pay.
    const auto refused = ads("start", {{"placement", "rewarded"}}, ann);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json()["error"], "TooManyVideos");
    EXPECT_EQ(paidVideos(ann), 3);

    // The completions fell at 5, 10 and 15 seconds. Adding 3590 to 15 gives 3605, exactly an hour
    // after the first, so one place is free again.
    clock->advance(3600 - 10);  // an hour after the first completion
    const std::string adId = start(ann);
    ASSERT_FALSE(adId.empty());
    clock->advance(5);
    EXPECT_EQ(complete(ann, adId), 200);
}

}  // namespace
