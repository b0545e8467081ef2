/*
 * Parses the command line, builds the clock and random source, and runs the game in nested scopes.
 * The scopes fix the order of the end: the SDL app, then the engine, then the game's detach, then
 * SDL itself.
 */
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/engine/SystemTimeSource.h"
#include "app/AppGame.h"
#include "platform/sdl/AppOptions.h"
#include "platform/sdl/SdlApp.h"

namespace {
// A signal handler may do very little; writing a flag of this type is allowed, and the app's run
// is handed the flag to watch.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    sdl::AppOptions options;
    std::string error;
    if (!sdl::AppOptions::parse(arguments, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    // A screenshot run is on the test clock with a fixed seed, so the same command draws the same picture.
    engine::ManualTimeSource* testClock = nullptr;
    std::unique_ptr<engine::TimeSource> timeSource;
    std::unique_ptr<engine::Random> random;
    if (options.takesScreenshot()) {
        auto manual = std::make_unique<engine::ManualTimeSource>();
        // The plain pointer is taken before ownership moves away. It stays null in an ordinary
        // run, which tells SdlApp that there is no test clock.
        testClock = manual.get();
        timeSource = std::move(manual);
        random = std::make_unique<engine::SeededRandom>(7);
    } else {
        timeSource = std::make_unique<engine::SystemTimeSource>();
        random = std::make_unique<engine::SeededRandom>(static_cast<uint32_t>(std::random_device{}()));
    }
    // The reference outlives the move below, since moving a unique_ptr leaves the object where it
    // is.
    const engine::TimeSource& clock = *timeSource;

    app::AppGame game(options.dataDir);
    int exitCode = 0;
    {
        engine::Engine engine(std::move(timeSource), std::move(random));
        game.attach(engine, clock);
        const std::string scene = game.prepareStart(engine, options);
        {
            sdl::SdlApp app(engine, options, testClock);
            exitCode = app.run(scene, stopRequested);
        }
    }
    game.detach();
    sdl::SdlApp::quit();
    return exitCode;
}
