#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"

namespace tallowmir::bench {

// An engine for the match scene without a window: log lines dropped, a clock that moves one 60-Hz frame at a
// time, a fixed random seed, the match's components registered and a practice match without a timer.
class HeadlessMatch {
public:
    HeadlessMatch();

    platform::engine::Engine& engine() { return *eng; }
    void frame();

private:
    platform::engine::ManualTimeSource* clock = nullptr;
    std::unique_ptr<platform::engine::Engine> eng;
};

}  // namespace tallowmir::bench
