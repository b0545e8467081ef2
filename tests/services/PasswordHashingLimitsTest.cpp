/*
 * Checks that slow password hashing neither holds up other requests nor runs when it is not
 * needed, and that one account's failed sign-ins are capped. The fixture turns the real hash on
 * and sets the limits through configure, which FailedSignInLimit extends with a low cap. Two tests
 * measure elapsed time against the cost of a hash, and the third counts status codes and moves the
 * fixture's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

// Sign-ins with the real, slow password hash, as an attacker's script sends them.
class PasswordHashingLimits : public ServicesFixture {
protected:
    void configure(services::server::ServicesHostOptions& options) override {
        options.backend.fastPasswordHashing = false;
        options.backend.passwordHashing.perAddressPerMinute = 1000;
        // Copies the member's present value, so a derived fixture has to change failuresPerAccount
        // before it calls this method.
        options.backend.passwordHashing.failuresPerAccount = failuresPerAccount;
    }
    // High enough that the parallel guesses below are not cut off by the account's cap and go on
    // costing hashes.
    int failuresPerAccount = 100000;
    tests::HttpTestClient::Answer registerUser(const std::string& email) {
        return call("RegisterPlayFabUser", {{"Email", email}, {"Password", "correct horse"}});
    }
    tests::HttpTestClient::Answer login(tests::HttpTestClient& http, const std::string& password) {
        return http.postJson("/Client/LoginWithEmailAddress", {{"Email", "ann@example.org"}, {"Password", password}});
    }
};

TEST_F(PasswordHashingLimits, WrongPasswordsInParallelLeaveABystanderServed) {
    ASSERT_EQ(registerUser("ann@example.org").status, 200);
    const auto bystander = signIn("bob");
    std::atomic<bool> stop{false};
    std::vector<std::thread> attackers;
    for (int i = 0; i < 6; ++i)
        attackers.emplace_back([&, i] {
            // Each thread has its own client, because a client keeps one unguarded connection.
            tests::HttpTestClient http(host->port());
            while (!stop) login(http, "guess-" + std::to_string(i));
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<double> waits;
    for (int i = 0; i < 20; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        // EXPECT and not ASSERT: an early return here would destroy threads that are still
        // joinable, which ends the whole process.
        EXPECT_EQ(call("GetTime", nlohmann::json::object(), bystander.ticket).status, 200);
        waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Has to be set before the joins, since the threads loop until they see it.
    stop = true;
    for (auto& attacker : attackers) attacker.join();
    // Sorted so that the middle entry, waits[10] of 20, can stand for the typical wait; a few slow
    // outliers do not fail the test.
    std::sort(waits.begin(), waits.end());
    // A hash takes about 100 ms; a request queued behind the attackers' would wait several.
    EXPECT_LT(waits[waits.size() / 2], 100.0) << "median wait of the bystander's GetTime, ms";
}

class FailedSignInLimit : public PasswordHashingLimits {
protected:
    void configure(services::server::ServicesHostOptions& options) override {
        failuresPerAccount = 5;
        PasswordHashingLimits::configure(options);
    }
};

TEST_F(FailedSignInLimit, GuessesUseUpTheAccountsFailuresForAWhile) {
    ASSERT_EQ(registerUser("ann@example.org").status, 200);
    tests::HttpTestClient http(host->port());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login(http, "guess").status, 400) << "guess " << i + 1;
    // The five guesses have used the cap of 5, so even the right password is turned away.
    const auto locked = login(http, "correct horse");
    EXPECT_EQ(locked.status, 429) << "the account's failed sign-ins are used up";
    EXPECT_EQ(locked.json()["error"], "TooManyRequests");
    clock->advance(15 * 60);
    EXPECT_EQ(login(http, "correct horse").status, 200) << "a quarter of an hour later";
}

TEST_F(PasswordHashingLimits, ATakenAddressIsRefusedBeforeAnyHash) {
    ASSERT_EQ(registerUser("ann@example.org").status, 200);
    // Taken after the first registration, so that its cost is not counted. Five hashes would take
    // about 500 ms, well over the 100 ms allowed.
    const auto sent = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        const auto again = registerUser("Ann@Example.org");
        EXPECT_EQ(again.json()["errorCode"], 1006) << "email address not available";
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_LT(ms, 100.0) << "five refusals cost no password hash (about 100 ms each)";
}

}  // namespace
