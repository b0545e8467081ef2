#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace platform::engine {
class Engine;
}

namespace platform::sdl {

// Runs the engine without a window: loads a scene, runs frames on the real clock at a fixed rate, and stops
// after a number of frames or when asked (a signal). It stands in for the app until the windowed one exists.
class HeadlessRunner {
public:
    struct Options {
        std::string scene = "Smoke";
        long long frames = -1;  // -1: until stopped
        int framesPerSecond = 60;
    };

    // "--frames N", "--scene NAME", "--fps N". False with a message for anything else.
    static bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error);

    // Returns the process exit code: 0 after a clean stop, 1 when the scene does not load.
    static int run(engine::Engine& engine, const Options& options, const volatile std::sig_atomic_t& stopRequested);
};

}  // namespace platform::sdl
