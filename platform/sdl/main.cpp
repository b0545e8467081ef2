/*
 * Parses the command line, runs the headless runner with a fresh engine and returns its result, or
 * 2 for bad arguments.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/HeadlessRunner.h"

namespace {
// A handler may portably do little more than set such a flag, which run receives as its stop
// signal.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::sdl::HeadlessRunner::Options options;
    std::string error;
    if (!platform::sdl::HeadlessRunner::parseArguments(arguments, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    platform::engine::Engine engine;
    return platform::sdl::HeadlessRunner::run(engine, options, stopRequested);
}
