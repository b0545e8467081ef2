/*
 * Tests the service clients in two settings. The first group uses the curl transport against a
 * running services host and covers sessions, errors, web forms and the whole way from a social
 * sign-in to paid coins. The second uses the scripted transport and checks its own delays, holds
 * and failures, which other tests build on. In both, a call only queues work and its callback runs
 * from a later poll, so the tests issue calls, poll and then look at what the callbacks stored.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/services/AdNetworkClient.h"
#include "platform/services/BackendClient.h"
#include "platform/services/CurlHttpTransport.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/SocialNetworkClient.h"
#include "platform/services/WebRequestClient.h"
#include "tests/support/LogCapture.h"
#include "tests/services/ServicesFixture.h"

namespace {

using platform::services::AdNetworkClient;
using platform::services::BackendClient;
using platform::services::CurlHttpTransport;
using platform::services::HttpAnswer;
using platform::services::ScriptedHttpTransport;
using platform::services::ServiceError;
using platform::services::SocialNetworkClient;
using platform::services::WebRequestClient;

// Polls like the frame loop does, at most for a few seconds; returns the number of polls made.
int pollUntil(platform::services::HttpTransport& transport, const std::function<bool()>& done) {
    // Running out of time is not reported, so callers check their results afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int polls = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        transport.poll();
        ++polls;
        // done() is asked before and after each poll, so a condition that also counts, as some
        // below do, counts checks and not polls. The second check skips the sleep once the answer
        // is in.
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

class ServicesClient : public tests::ServicesFixture {
protected:
    std::string url() const { return host->baseUrl(); }
    CurlHttpTransport transport;
};

TEST_F(ServicesClient, AnswersArriveFromALaterPollAndKeepTheSession) {
    BackendClient backend(transport, url());
    int frame = 0;
    // -1 stands for no answer yet, so an answer given inside call() would show as 0.
    int answeredInFrame = -1;
    nlohmann::json data;
    backend.call("LoginWithCustomID", {{"CustomId", "client-1"}, {"CreateAccount", true}},
                 [&](const nlohmann::json& d) { data = d; answeredInFrame = frame; },
                 [&](const ServiceError& e) { ADD_FAILURE() << e.errorMessage; answeredInFrame = frame; });
    EXPECT_EQ(answeredInFrame, -1) << "never inside the call";
    pollUntil(transport, [&] { ++frame; return answeredInFrame >= 0; });
    ASSERT_GE(answeredInFrame, 1);
    // The client picks the id and ticket out of the login answer by itself; the callback only
    // stores a copy to compare with.
    EXPECT_EQ(backend.playFabId(), data["PlayFabId"]);
    EXPECT_EQ(backend.sessionTicket(), data["SessionTicket"]);

    // The kept ticket signs the next call; a callback's own call answers in a later poll, not in the same one.
    bool written = false, readBack = false;
    int pollOfWrite = 0, pollOfRead = 0, polls = 0;
    backend.call("UpdateUserData", {{"Data", {{"savesMade", "4"}}}}, [&](const nlohmann::json&) {
        written = true;
        pollOfWrite = polls;
        // Issued from inside a callback, while the transport is still delivering answers. The
        // counter stands still during a poll, so equal numbers would mean both answers came in the
        // same one.
        backend.call("GetUserData", nlohmann::json::object(), [&](const nlohmann::json& d) {
            readBack = d["Data"]["savesMade"]["Value"] == "4";
            pollOfRead = polls;
        }, [](const ServiceError& e) { ADD_FAILURE() << e.errorMessage; });
    }, [](const ServiceError& e) { ADD_FAILURE() << e.errorMessage; });
    pollUntil(transport, [&] { ++polls; return readBack; });
    EXPECT_TRUE(written);
    EXPECT_TRUE(readBack);
    EXPECT_GT(pollOfRead, pollOfWrite);
}

TEST_F(ServicesClient, ServiceErrorsReachTheErrorCallback) {
    BackendClient backend(transport, url());
    ServiceError error;
    bool failed = false;
    // With CreateAccount false an unknown id is an error and does not make a new account.
    backend.call("LoginWithCustomID", {{"CustomId", "nobody"}, {"CreateAccount", false}},
                 [](const nlohmann::json&) { ADD_FAILURE() << "unknown id signed in"; },
                 [&](const ServiceError& e) { error = e; failed = true; });
    pollUntil(transport, [&] { return failed; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(error.httpStatus, 400);
    EXPECT_EQ(error.errorCode, 1001);
    EXPECT_EQ(error.error, "AccountNotFound");
    // A failed login must leave no ticket behind to sign later calls with.
    EXPECT_TRUE(backend.sessionTicket().empty());
}

TEST_F(ServicesClient, AServerThatIsDownGivesTheErrorCallback) {
    // A port held bound but not listening: nobody can take it while the test runs, and every connect is refused.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket holder(io);
    holder.open(boost::asio::ip::tcp::v4());
    // Port 0 lets the system choose a free port, which local_endpoint() then tells.
    holder.bind({boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::string address = "http://127.0.0.1:" + std::to_string(holder.local_endpoint().port());
    // Must exist before the calls, as it is to catch the message logged when they fail.
    tests::LogCapture log;
    BackendClient backend(transport, address);
    WebRequestClient web(transport);
    std::vector<ServiceError> errors;
    backend.call("GetTime", nlohmann::json::object(), [](const nlohmann::json&) { ADD_FAILURE(); },
                 [&](const ServiceError& e) { errors.push_back(e); });
    web.get(address + "/news/pictures/news1.png", [](const HttpAnswer&) { ADD_FAILURE(); },
            [&](const ServiceError& e) { errors.push_back(e); });
    // Waits for both clients: the backend client and the plain web client must report a dead
    // server in the same way.
    pollUntil(transport, [&] { return errors.size() == 2; });
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) {
        // There was no HTTP answer, so the status is 0 and the error code alone tells what
        // happened.
        EXPECT_EQ(e.httpStatus, 0);
        EXPECT_EQ(e.errorCode, ServiceError::kConnectionError);
    }
    // Failed calls must leave the transport too, or they would pile up as pending.
    EXPECT_EQ(transport.pending(), 0u);
    EXPECT_TRUE(log.contains("failed"));
}

TEST_F(ServicesClient, WebFormsSendTheirFieldsInOrder) {
    WebRequestClient web(transport);
    // A space becomes %20, not a plus sign, and a comma %2C, while the hyphen stays. The fields
    // keep the order in which they are given.
    EXPECT_EQ(WebRequestClient::encodeForm({{"Cache-Control", "no-cache, no-store, must-revalidate"}, {"GameID", "Vantholm"}}),
              "Cache-Control=no-cache%2C%20no-store%2C%20must-revalidate&GameID=Vantholm");
    std::string version, list;
    web.postForm(url() + "/mediations/services/getNewsVersionFromServer.php",
                 {{"Cache-Control", "no-cache, no-store, must-revalidate"}, {"GameID", "Vantholm"}},
                 [&](const HttpAnswer& a) { version = a.body; }, [](const ServiceError& e) { ADD_FAILURE() << e.errorMessage; });
    web.postForm(url() + "/mediations/services/getNewsFromServer.php",
                 {{"Cache-Control", "no-cache, no-store, must-revalidate"}, {"GameID", "Tallowmir"}, {"Language", "Bulgarian"}},
                 [&](const HttpAnswer& a) { list = a.body; }, [](const ServiceError& e) { ADD_FAILURE() << e.errorMessage; });
    // Both requests are under way together and may finish in either order, so the wait is for both
    // bodies.
    pollUntil(transport, [&] { return !version.empty() && !list.empty(); });
    EXPECT_EQ(version, "1");
    EXPECT_EQ(nlohmann::json::parse(list)["newsList"].size(), 2u);
}

// Each step needs something from the one before: the social login gives the access token, the
// backend sign-in turns it into a session ticket, the ticket starts and completes the video, and
// the completed video allows the payment. So every step is polled to its end before the next call.
TEST_F(ServicesClient, RewardedVideoFromSocialSignInToCoins) {
    SocialNetworkClient social(transport, url());
    BackendClient backend(transport, url());
    AdNetworkClient ads(transport, url());
    auto fail = [](const ServiceError& e) { ADD_FAILURE() << e.error << ": " << e.errorMessage; };

    SocialNetworkClient::Login login;
    social.login("hana", "secret12", true, [&](const SocialNetworkClient::Login& l) { login = l; }, fail);
    pollUntil(transport, [&] { return !login.accessToken.empty(); });
    EXPECT_EQ(social.pictureBaseUrl() + "/" + login.userId + "/picture?type=square",
              url() + "/social/" + login.userId + "/picture?type=square");

    bool signedIn = false;
    backend.call("LoginWithFacebook", {{"AccessToken", login.accessToken}, {"CreateAccount", true}},
                 [&](const nlohmann::json&) { signedIn = true; }, fail);
    pollUntil(transport, [&] { return signedIn; });

    AdNetworkClient::Video video;
    ads.startRewardedVideo(backend.sessionTicket(), [&](const AdNetworkClient::Video& v) { video = v; }, fail);
    pollUntil(transport, [&] { return !video.adId.empty(); });
    EXPECT_EQ(video.durationSeconds, 5);
    // The service measures the video with the fixture's clock, so this stands for watching it; no
    // real time passes.
    clock->advance(video.durationSeconds);  // the countdown ran
    bool valid = false;
    ads.completeRewardedVideo(backend.sessionTicket(), video.adId, [&](bool v) { valid = v; }, fail);
    pollUntil(transport, [&] { return valid; });

    // -1 means no answer yet, as 0 would be a possible balance.
    std::int64_t balanceAfter = -1;
    backend.call("ExecuteCloudScript",
                 {{"FunctionName", "currencyAddHandler"},
                  {"FunctionParameter", {{"PID", backend.playFabId()}, {"currency", "GC"}, {"rewardType", "rewardedAd"}}}},
                 [&](const nlohmann::json& d) { balanceAfter = d["FunctionResult"]["balance"]; }, fail);
    pollUntil(transport, [&] { return balanceAfter >= 0; });
    EXPECT_EQ(balanceAfter, 275);
}

TEST(ScriptedHttpTransport, DelaysReordersHoldsAndFails) {
    ScriptedHttpTransport transport;
    // The last number is the poll in which the answer comes: the time in the third, the inventory
    // in the first.
    transport.answerBackend("GetTime", {{"Time", "2026-12-23T12:00:00.000Z"}}, 3);
    transport.answerBackend("GetUserInventory", {{"VirtualCurrency", {{"GC", 40}}}}, 1);
    transport.failBackend("LinkFacebookAccount", 1012, "already linked");
    transport.failTransport("/Client/GetFriendsList");
    ScriptedHttpTransport::Rule held;
    held.urlContains = "/Client/GetUserData";
    held.answer = {200, R"({"code":200,"status":"OK","data":{"Data":{}}})", "application/json"};
    // Held answers wait for a release however often the transport is polled. One rule serves both
    // GetUserData calls below.
    held.hold = true;
    transport.addRule(held);

    BackendClient backend(transport, "http://fake");
    std::vector<std::string> order;
    // The name is captured by value because the callback runs long after record() has returned;
    // the list is shared by reference.
    auto record = [&](const std::string& name) { return [&order, name](const nlohmann::json&) { order.push_back(name); }; };
    auto recordError = [&](const std::string& name) {
        return [&order, name](const ServiceError& e) { order.push_back(name + ":" + std::to_string(e.errorCode)); };
    };
    backend.call("GetTime", {}, record("time"), recordError("time"));
    backend.call("GetUserInventory", {}, record("inventory"), recordError("inventory"));
    backend.call("LinkFacebookAccount", {{"ForceLink", false}}, record("link"), recordError("link"));
    backend.call("GetFriendsList", {}, record("friends"), recordError("friends"));
    backend.call("GetUserData", {}, record("data-1"), recordError("data-1"));
    backend.call("GetUserData", {}, record("data-2"), recordError("data-2"));
    backend.call("Unscripted", {}, record("unscripted"), recordError("unscripted"));
    EXPECT_TRUE(order.empty());

    transport.poll();
    // The first poll delivers what is due in the order of the calls. The time is missing because
    // of its delay and both data calls because they are held. A failed transport and a call nobody
    // scripted both give code 2.
    EXPECT_EQ(order, (std::vector<std::string>{"inventory", "link:1012", "friends:2", "unscripted:2"}));
    // Indexes count the calls still held, oldest first, so 1 is data-2. It answers ahead of the
    // time, which is due in the third poll.
    transport.release(1);  // the second held call first
    transport.poll();
    transport.poll();
    EXPECT_EQ(order.back(), "time");
    EXPECT_EQ(order[order.size() - 2], "data-2");
    EXPECT_EQ(transport.heldCount(), 1u);
    // Only data-1 is left, so it is now at index 0.
    transport.release(0);
    transport.poll();
    EXPECT_EQ(order.back(), "data-1");
    EXPECT_EQ(transport.sentBackendBodies("LinkFacebookAccount")[0]["ForceLink"], false);
    // Counts all seven calls, the failed, held and unscripted ones included.
    EXPECT_EQ(transport.sent().size(), 7u);
}

TEST(ScriptedHttpTransport, SignInTicketTravelsWithLaterCalls) {
    ScriptedHttpTransport transport;
    transport.answerBackend("LoginWithCustomID", {{"PlayFabId", "P1"}, {"SessionTicket", "T1"}, {"NewlyCreated", true}});
    transport.answerBackend("GetTime", {{"Time", "x"}});
    BackendClient backend(transport, "http://fake");
    // Sent before the sign-in, so it must carry no ticket. The callbacks may be null when a test
    // only cares about what is sent.
    backend.call("GetTime", {}, nullptr, nullptr);
    backend.call("LoginWithCustomID", {{"CustomId", "c"}}, nullptr, nullptr);
    // The ticket is known only once this poll has delivered the login answer; the client keeps it
    // even without a success callback.
    transport.poll();
    backend.call("GetTime", {}, nullptr, nullptr);
    // Calls are recorded when they are made, so the third is listed although no poll followed it.
    const auto& sent = transport.sent();
    ASSERT_EQ(sent.size(), 3u);
    // Gives an empty text when the header is missing, so no ticket and an empty ticket look alike
    // here.
    auto ticketOf = [](const platform::services::HttpCall& call) {
        for (const auto& [name, value] : call.headers)
            if (name == "X-Authorization") return value;
        return std::string();
    };
    EXPECT_EQ(ticketOf(sent[0]), "");
    EXPECT_EQ(ticketOf(sent[2]), "T1");
    EXPECT_EQ(backend.playFabId(), "P1");
    backend.forgetSession();
    EXPECT_TRUE(backend.sessionTicket().empty());
}

}  // namespace
