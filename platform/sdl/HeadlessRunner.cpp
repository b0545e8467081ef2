/*
 * Frames run against a steady clock on a fixed timetable: each one moves the next due time on by
 * one frame, and the loop sleeps until then. parseArguments fills the Options that run uses, and
 * its limits on the frame rate keep the division in run valid. A scene that does not load ends the
 * run before the first frame.
 */
#include "platform/sdl/HeadlessRunner.h"

#include <chrono>
#include <charconv>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::sdl {

using engine::Log;

namespace {
bool parseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool HeadlessRunner::parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        long long number = 0;
        // A value that fails its check falls through to the last branch, so the message names the
        // option.
        if (a == "--frames" && hasValue && parseNumber(arguments[i + 1], number) && number >= 0) {
            options.frames = number;
            ++i;
        } else if (a == "--fps" && hasValue && parseNumber(arguments[i + 1], number) && number > 0 && number <= 1000) {
            options.framesPerSecond = static_cast<int>(number);
            ++i;
        } else if (a == "--scene" && hasValue && !arguments[i + 1].empty()) {
            options.scene = arguments[i + 1];
            ++i;
        } else {
            error = "unknown or incomplete argument '" + a + "'; usage: tallowmir [--frames N] [--scene NAME] [--fps N]";
            return false;
        }
    }
    return true;
}

int HeadlessRunner::run(engine::Engine& engine, const Options& options, const volatile std::sig_atomic_t& stopRequested) {
    if (!engine.loadSceneNow(options.scene)) return 1;
    Log::info("running scene '" + options.scene + "' at " + std::to_string(options.framesPerSecond) +
              " frames a second without a window");
    using Clock = std::chrono::steady_clock;
    // At 60 frames a second this is about 16.7 ms.
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options.framesPerSecond));
    auto next = Clock::now();
    long long frames = 0;
    // A negative frame count runs until stopped, and 0 runs none. A stop request takes effect
    // after the current frame and its sleep.
    while (!stopRequested && (options.frames < 0 || frames < options.frames)) {
        engine.runFrame();
        ++frames;
        // Counting from the due time rather than from now keeps the average rate: a 10 ms frame at
        // 60 a second sleeps about 6.7 ms. Small delays are made up by shorter sleeps; more than
        // four frames behind restarts the timetable.
        next += frameTime;
        const auto now = Clock::now();
        // After a stall, start counting again rather than racing to catch up.
        if (next < now - frameTime * 4) next = now;
        std::this_thread::sleep_until(next);
    }
    Log::info("stopped after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace platform::sdl
