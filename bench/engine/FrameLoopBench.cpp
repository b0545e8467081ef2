#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"

using namespace platform::engine;

namespace {

// A behaviour of typical weight: reads its transform and moves a little each frame.
class Drifter : public Behaviour {
public:
    void update() override {
        Vector3 p = transform().localPosition();
        p.x += time().deltaTime() * 0.01f;
        transform().setLocalPosition(p);
    }
};

// Holds one routine that waits for the whole run: half on game time, half on a predicate that stays false.
class Waiter : public Behaviour {
public:
    bool onTime = true;
    bool ready = false;
    void start() override { startRoutine(wait()); }
    Routine wait() {
        if (onTime)
            co_await waitSeconds(1e9f);
        else
            co_await waitUntil([this] { return ready; });
    }
};

}  // namespace

// One frame of a scene with 2,000 objects, 300 active behaviours and 100 waiting routines.
static void BM_FrameLoop(benchmark::State& state) {
    auto source = std::make_unique<ManualTimeSource>();
    ManualTimeSource& clock = *source;
    Engine engine(std::move(source), std::make_unique<SeededRandom>(1));
    int objects = 0;
    int behaviours = 0;
    int waiters = 0;
    // 20 roots, each with 9 children of 10 leaves, plus padding leaves: 2,000 objects in all.
    for (int r = 0; r < 20; ++r) {
        GameObject& root = engine.createObject("Root" + std::to_string(r));
        ++objects;
        for (int c = 0; c < 9; ++c) {
            GameObject& mid = engine.createObject("Mid" + std::to_string(c), &root);
            ++objects;
            for (int l = 0; l < 10 && objects < 2000; ++l) {
                GameObject& leaf = engine.createObject("Leaf" + std::to_string(l), &mid);
                ++objects;
                if (behaviours < 300) {
                    leaf.addComponent<Drifter>();
                    ++behaviours;
                } else if (waiters < 100) {
                    Waiter& w = leaf.addComponent<Waiter>();
                    w.onTime = waiters % 2 == 0;
                    ++waiters;
                }
            }
        }
    }
    while (objects < 2000) {
        engine.createObject("Pad" + std::to_string(objects), engine.root(objects % 20));
        ++objects;
    }
    clock.advance(1.0 / 60);
    engine.runFrame();  // start everything
    if (engine.routines().runningCount() != 100) state.SkipWithError("routines not waiting");

    for (auto _ : state) {
        clock.advance(1.0 / 60);
        engine.runFrame();
    }
    state.counters["objects"] = objects;
    state.counters["behaviours"] = behaviours;
    state.counters["routines"] = engine.routines().runningCount();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Creating a template of 12 objects (a letter tile's size) and destroying it again at the end of a frame.
static void BM_InstantiateTemplate(benchmark::State& state) {
    auto source = std::make_unique<ManualTimeSource>();
    ManualTimeSource& clock = *source;
    Engine engine(std::move(source), std::make_unique<SeededRandom>(1));
    engine.assets().setRoots({});
    std::string children;
    for (int i = 0; i < 11; ++i)
        children += std::string(i ? "," : "") + R"({"name": "Part)" + std::to_string(i) +
                    R"(", "position": [0, 1, 2], "components": [{"type": "Spinner"}]})";
    engine.assets().putInMemory("Prefabs/Tile.json", R"({"object": {"name": "Tile", "components": [
        {"type": "Heartbeat", "fields": {"interval": 0}}], "children": [)" + children + "]}}");
    GameObject& board = engine.createObject("Board");
    for (auto _ : state) {
        GameObject* tile = engine.instantiate("Prefabs/Tile", &board, {0, 0, 1}, {1, 1, 1});
        if (!tile) {
            state.SkipWithError("template did not build");
            break;
        }
        tile->destroy();
        clock.advance(1.0 / 60);
        engine.runFrame();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);
