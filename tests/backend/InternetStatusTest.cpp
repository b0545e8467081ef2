/*
 * Checks how the game learns whether its services can be reached and what it does while they
 * cannot. ReachabilityChecker sends a probe at each interval and raises its events,
 * InternetCheckController turns such reports into static flags, and the sign-in and social login
 * consult the connection before acting. The first test runs the whole chain in a scene; the other
 * two exercise the checker and the controller on their own, without a game.
 */
#include <gtest/gtest.h>

#include "backend/FacebookController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using platform::services::HttpAnswer;
using platform::services::ScriptedHttpTransport;

class InternetStatus : public BackendFixture {};

TEST_F(InternetStatus, AnOfflineStartSendsNothingShowsTheOverlayAndSignsInOnceTheServicesAnswer) {
    // Stored before the game starts, so its start-up has an email sign-in to try and the empty
    // list of requests below means that it was held back.
    credentials().set("userEmailLoggedIn", u"back@example.com");
    credentials().set("userPasswordLoggedIn", u"secret-pass");
    GlobalVars::LoadGameData();
    startGame(Wire::Scripted, false);
    auto& wire = scripted();
    wire.failTransport("/reachability");
    // An interval of 3 seconds lets each run of 4 seconds below take in at least one check.
    serviceConnection().reachability().setInterval(3);
    harness().engine().createObject("Net").addComponent<InternetCheckController>();
    auto& social = harness().engine().createObject("Social").addComponent<FacebookController>();
    social.NoInternetPopUpInst = {"Prefabs/PopUpMenus/NoInternetConnectionPopUp"};

    runFor(4);
    EXPECT_FALSE(InternetCheckController::isInternetConnected);
    EXPECT_TRUE(InternetCheckController::isFirstCheckDone);
    EXPECT_TRUE(wire.sentBackendBodies("LoginWithEmailAddress").empty()) << "offline: the stored sign-in is not sent";
    social.loginToFacebookWithMessage();
    EXPECT_NE(harness().find("NoInternetConnectionPopUp"), nullptr);

    // The services come back: the next check says so, and the next sign-in goes out.
    wire.clearRules();
    // Any answer shows that the services can be reached, even a 404; only a probe that gets none
    // counts as offline.
    wire.addRule({"/reachability", HttpAnswer{404, "{}", "application/json"}});
    wire.answerBackend("LoginWithEmailAddress", {{"PlayFabId", "P9"}, {"SessionTicket", "t"}, {"NewlyCreated", false}});
    runFor(4);
    EXPECT_TRUE(InternetCheckController::isInternetConnected);
    EXPECT_FALSE(InternetCheckController::intialConnectivity) << "the first check's answer is kept";
    // Coming back online does not repeat the start-up sign-in here, so the manager's start is
    // called again by hand to send it.
    manager().start();
    runFor(0.2f);
    EXPECT_EQ(wire.sentBackendBodies("LoginWithEmailAddress").size(), 1u);
    EXPECT_TRUE(PlayFabManager::playFabIsLoggedIn());
}

TEST(Reachability, OfflineUntilTheFirstAnswerThenEveryIntervalFollowsTheServices) {
    ScriptedHttpTransport wire;
    platform::services::ReachabilityChecker checker(wire, "http://services.test", 3);
    std::vector<std::string> reports;
    // Both events write to one list, which also fixes their order: a change is reported before the
    // check that found it.
    checker.statusChanged.add([&](bool up) { reports.push_back(up ? "changed:up" : "changed:down"); });
    checker.checkComplete.add([&](bool up) { reports.push_back(up ? "check:up" : "check:down"); });
    wire.addRule({"/reachability", HttpAnswer{404, "", ""}});

    checker.tick(0);
    EXPECT_FALSE(checker.hasAnswered());
    ASSERT_EQ(wire.sent().size(), 1u);
    EXPECT_EQ(wire.sent()[0].url, "http://services.test/reachability") << "the services' own address, not an outside host";
    checker.tick(1);
    EXPECT_EQ(wire.sent().size(), 1u) << "one probe out at a time";
    wire.poll();
    EXPECT_EQ(reports, (std::vector<std::string>{"changed:up", "check:up"}));

    checker.tick(2);
    EXPECT_EQ(wire.sent().size(), 1u) << "not before the interval";
    // With no rule left the next probe gets no usable answer and reports down. The one after it
    // finds the same state, so it raises only the check event.
    wire.clearRules();
    checker.tick(3.5);
    wire.poll();
    checker.tick(7);
    wire.poll();
    EXPECT_EQ(reports, (std::vector<std::string>{"changed:up", "check:up", "changed:down", "check:down", "check:down"}));
}

// A status change updates the current state but leaves the first check open. The first completed
// check, false here, fixes intialConnectivity, and the later true no longer alters it.
TEST(InternetCheck, EitherReportSetsTheFlagAndOnlyACompletedCheckCountsAsTheFirst) {
    InternetCheckController::isInternetConnected = false;
    InternetCheckController::isFirstCheckDone = false;
    InternetCheckController::internetStatusChanged(true);
    EXPECT_TRUE(InternetCheckController::isInternetConnected);
    EXPECT_FALSE(InternetCheckController::isFirstCheckDone);
    InternetCheckController::internetCheckComplete(false);
    EXPECT_FALSE(InternetCheckController::isInternetConnected);
    EXPECT_TRUE(InternetCheckController::isFirstCheckDone);
    EXPECT_FALSE(InternetCheckController::intialConnectivity);
    InternetCheckController::internetCheckComplete(true);
    EXPECT_FALSE(InternetCheckController::intialConnectivity) << "only the first check's state is kept";
    // The flags are static and outlive this test, so they go back to the values it began with.
    InternetCheckController::isInternetConnected = false;
    InternetCheckController::isFirstCheckDone = false;
}

}  // namespace
}  // namespace tallowmir
