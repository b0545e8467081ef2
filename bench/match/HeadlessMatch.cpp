/*
 * Sets up an engine that can play the match with no window, then steps it: the constructor wires
 * clock, seeded random, UI, component types and match globals, and frame() moves the clock before
 * the engine runs.
 */
#include "bench/match/HeadlessMatch.h"

#include "match/MatchComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/SeededRandom.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"

namespace tallowmir::bench {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

HeadlessMatch::HeadlessMatch() {
    platform::engine::Log::setSink([](platform::engine::LogLevel, std::string_view) {});
    auto source = std::make_unique<platform::engine::ManualTimeSource>();
    // Taken before the move below empties source; the engine owns the clock, so this pointer is
    // good only while eng lives.
    clock = source.get();
    eng = std::make_unique<platform::engine::Engine>(std::move(source), std::make_unique<platform::engine::SeededRandom>(7));
    platform::ui::install(*eng);
    platform::anim::registerComponents(eng->registry());
    platform::physics::registerComponents(eng->registry());
    platform::audio::registerComponents(eng->registry());
    registerMatchComponents(eng->registry());
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::INFINITE);
    GlobalVars::isSinglePlayer = true;
}

void HeadlessMatch::frame() {
    clock->advance(kFrame);
    eng->runFrame();
}

}  // namespace tallowmir::bench
