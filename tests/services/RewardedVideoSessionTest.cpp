/*
 * Takes a rewarded-video session through its states against scripted answers, without a network or
 * real time. A start sends a request, a poll delivers its answer and begins the countdown, and
 * advance() runs it down by hand. When it ends the session asks for validation, and the next poll
 * brings the result. The callback's results are collected, so the tests also see that it reports
 * just once.
 */
#include "platform/services/RewardedVideoSession.h"

#include <gtest/gtest.h>

#include "platform/services/ScriptedHttpTransport.h"

namespace {

using platform::services::AdNetworkClient;
using platform::services::HttpAnswer;
using platform::services::RewardedVideoSession;
using platform::services::ScriptedHttpTransport;
using State = RewardedVideoSession::State;

class RewardedVideo : public testing::Test {
protected:
    void script(const std::string& path, int status, const std::string& body) {
        ScriptedHttpTransport::Rule rule;
        rule.urlContains = path;
        rule.answer = HttpAnswer{status, body, "application/json"};
        transport.addRule(rule);
    }
    // Counts over everything the transport ever sent, so a test that runs several sessions
    // compares the number before and after.
    std::size_t completions() const {
        std::size_t count = 0;
        for (const auto& call : transport.sent()) count += call.url.find("/ads/rewarded/complete") != std::string::npos;
        return count;
    }

    ScriptedHttpTransport transport;
    // Each member is built from the one above it, so their order matters.
    AdNetworkClient ads{transport, "http://fake"};
    RewardedVideoSession video{ads};
    std::vector<bool> results;
    RewardedVideoSession::DoneCallback record = [this](bool rewarded) { results.push_back(rewarded); };
};

TEST_F(RewardedVideo, CountsDownThenValidates) {
    script("/ads/rewarded/start", 200, R"({"adId": "A1", "durationSeconds": 5})");
    script("/ads/rewarded/complete", 200, R"({"rewardValid": true})");
    video.start("ticket", record);
    EXPECT_EQ(video.state(), State::Starting);
    transport.poll();
    ASSERT_EQ(video.state(), State::Showing);
    EXPECT_EQ(video.secondsLeft(), 5);
    // 4.9 of 5 seconds must not be enough; the further 0.2 makes 5.1 and ends the countdown.
    video.advance(4.9);
    EXPECT_EQ(video.state(), State::Showing);
    EXPECT_EQ(completions(), 0u) << "no validation before the countdown ends";
    video.advance(0.2);
    EXPECT_EQ(video.state(), State::Validating);
    transport.poll();
    EXPECT_EQ(video.state(), State::Rewarded);
    // Exactly one true: the callback ran once, and not before validation.
    EXPECT_EQ(results, std::vector<bool>{true});
    const auto& complete = transport.sent().back();
    // The id from the start answer must be the one sent for validation.
    EXPECT_NE(complete.body.find("A1"), std::string::npos);
}

TEST_F(RewardedVideo, RefusalsAndCancelGiveNoReward) {
    struct Case { const char* what; int startStatus; const char* startBody; int completeStatus; const char* completeBody; bool cancel; };
    // Each case fails at a different point: at the start, by an answer that denies the reward, by
    // an error during validation, and by closing early. In the last one the script would grant the
    // reward, so only the cancel can prevent it.
    const Case cases[] = {
        {"no video", 401, R"({"code":401,"errorCode":1074,"errorMessage":"signed out"})", 200, "{}", false},
        {"reward not valid", 200, R"({"adId":"A","durationSeconds":1})", 200, R"({"rewardValid": false})", false},
        {"validation refused", 200, R"({"adId":"A","durationSeconds":1})", 400, R"({"code":400,"errorCode":1000,"errorMessage":"early"})", false},
        {"closed early", 200, R"({"adId":"A","durationSeconds":1})", 200, R"({"rewardValid": true})", true},
    };
    // The same session runs all the cases, so this also shows that a failed one can be started
    // again.
    for (const auto& c : cases) {
        // Removes the previous case's answers, which were scripted for the same two paths.
        transport.clearRules();
        results.clear();
        script("/ads/rewarded/start", c.startStatus, c.startBody);
        script("/ads/rewarded/complete", c.completeStatus, c.completeBody);
        const std::size_t completionsBefore = completions();
        video.start("ticket", record);
        transport.poll();
        if (c.cancel) video.cancel();
        // Past the 1 second the videos last. For the refused start and the cancelled video it must
        // change nothing, and the single false below proves that.
        video.advance(2);
        transport.poll();
        EXPECT_EQ(video.state(), State::Failed) << c.what;
        EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
        if (c.cancel) {
            // A cancelled video must not even ask for validation, or the server could count it as
            // watched.
            EXPECT_EQ(completions(), completionsBefore) << c.what;
        }
    }
}

}  // namespace
