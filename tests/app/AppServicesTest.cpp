/*
 * Checks which services address the game settles on while its start is prepared. With neither a
 * command-line option nor the environment variable it must serve itself on loopback and answer a
 * real sign-in request; with either one it takes that address as given and creates no services
 * folder. Both tests share a helper that attaches the game to an engine, prepares the start and
 * detaches it again. The variable belongs to the whole process, so each case sets or clears it
 * first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "app/AppGame.h"
#include "platform/services/CurlHttpTransport.h"
#include "tests/support/TempFolder.h"

namespace {

using app::AppGame;
using platform::sdl::AppOptions;

std::string prepared(AppGame& game, const AppOptions& options) {
    auto time = std::make_unique<platform::engine::ManualTimeSource>();
    // Taken before the move: the source stays where it is on the heap, so the reference holds as
    // long as the engine owns it.
    const platform::engine::TimeSource& clock = *time;
    platform::engine::Engine engine(std::move(time), std::make_unique<platform::engine::SeededRandom>(1));
    game.attach(engine, clock);
    game.prepareStart(engine, options);
    game.detach();
    return game.servicesUrl();
}

TEST(AppServices, WithoutAnAddressTheAppServesItselfOnLoopback) {
    unsetenv("TALLOWMIR_SERVICES_URL");
    tests::TempFolder folder;
    AppGame game(folder.path());
    const std::string url = prepared(game, AppOptions{});
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_TRUE(std::filesystem::exists(folder / "services"));

    // A guest sign-in answers over the network, as the game's client will send it.
    platform::services::CurlHttpTransport transport;
    int status = 0;
    std::string failure;
    transport.send({"POST", url + "/Client/LoginWithCustomID", {{"Content-Type", "application/json"}},
                    R"({"CustomId":"app-test-guest","CreateAccount":true})"},
                   [&](const platform::services::HttpAnswer& answer) { status = answer.status; },
                   [&](const std::string& reason) { failure = reason; });
    // At most 500 polls, 5 ms apart, so roughly 2.5 s; a timeout leaves the status at 0 and the
    // reason empty.
    for (int i = 0; i < 500 && status == 0 && failure.empty(); ++i) {
        transport.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(status, 200) << failure;
}

TEST(AppServices, AGivenAddressIsUsedAndNothingIsStarted) {
    tests::TempFolder folder;
    struct Case { const char* option; const char* environment; const char* expected; };
    const Case cases[] = {
        {"http://127.0.0.1:9", nullptr, "http://127.0.0.1:9"},
        {nullptr, "http://127.0.0.1:10", "http://127.0.0.1:10"},
        {"http://127.0.0.1:11", "http://127.0.0.1:12", "http://127.0.0.1:11"},  // the command line wins
    };
    for (const Case& c : cases) {
        if (c.environment) setenv("TALLOWMIR_SERVICES_URL", c.environment, 1);
        else unsetenv("TALLOWMIR_SERVICES_URL");
        AppOptions options;
        if (c.option) options.servicesUrl = c.option;
        AppGame game(folder.path());
        EXPECT_EQ(prepared(game, options), c.expected);
        EXPECT_FALSE(std::filesystem::exists(folder / "services"));
    }
    // Cleared so that later tests in the same process do not inherit the last case's address.
    unsetenv("TALLOWMIR_SERVICES_URL");
}

}  // namespace
