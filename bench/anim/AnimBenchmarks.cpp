// Goal: the animator stage of a busy match frame (50 placed tiles idling, a dozen jumping with position and
// scale tracks, two heroes) under 0.1 ms, a small share of the 16.7 ms frame on a phone-class core.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/engine/Engine.h"

namespace {

using namespace platform::engine;
using namespace platform::anim;

std::shared_ptr<const AnimatorController> tileController() {
    std::string error;
    auto controller = AnimatorControllerJson::read(nlohmann::json::parse(R"({
      "parameters": [{"name": "isGoingUp", "type": "bool"}, {"name": "isGoingDown", "type": "bool"}],
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Letter3D_Up", "length": 0.3, "loop": true,
                  "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.15, "value": [0, 0, -40]}, {"time": 0.3, "value": [0, 0, 0]}]},
                             {"property": "scale", "keys": [{"time": 0, "value": [180, 180, 180]}, {"time": 0.3, "value": [200, 200, 200]}]}]}],
      "transitions": [{"from": "Idle", "to": "Letter3D_Up", "conditions": [{"parameter": "isGoingUp"}]},
                      {"from": "Letter3D_Up", "to": "Idle", "conditions": [{"parameter": "isGoingDown"}]}]
    })"), error);
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

void BM_AnimatorStage(benchmark::State& state) {
    Engine engine;
    const auto controller = tileController();
    std::vector<Animator*> animators;
    for (int i = 0; i < 64; ++i) {
        Animator& animator = engine.createObject("Tile" + std::to_string(i)).addComponent<Animator>();
        animator.setController(controller);
        if (i % 5 == 0) animator.setBool("isGoingUp", true);
        animators.push_back(&animator);
    }
    // What the animator stage does with a 60 Hz frame.
    for (auto _ : state)
        for (Animator* animator : animators)
            if (animator->isActiveAndEnabled()) animator->step(1.0f / 60);
}
BENCHMARK(BM_AnimatorStage)->Unit(benchmark::kMicrosecond);

}  // namespace
