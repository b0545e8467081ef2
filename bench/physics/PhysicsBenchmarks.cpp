// Goal: one physics step of a match (the dragged tile's sphere cast over both boards' 50 spring-mounted
// cells, a push on each cell hit, and the integration of every cell) well under 0.05 ms, so that the
// 50 steps of a second cost under 2.5 ms even on a phone-class core.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"

namespace {

using namespace platform::engine;
using namespace platform::physics;

// Two 5 x 5 boards of cells, 2 units apart, each cell a box collider on a spring-mounted body.
void buildBoards(Engine& engine) {
    for (int board = 0; board < 2; ++board) {
        GameObject& root = engine.createObject("Board" + std::to_string(board));
        root.transform().setPosition({board * 20.0f, 0, 0});
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                GameObject& cell =
                    engine.createObject("Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column), &root);
                cell.transform().setLocalPosition({column * 2.0f, -row * 2.0f, 0});
                GameObject& sinking = engine.createObject("Sinking", &cell);
                sinking.addComponent<BoxCollider>().size = {1.8f, 1.8f, 1};
                Rigidbody& body = sinking.addComponent<Rigidbody>();
                body.freezePositionX = body.freezePositionY = true;
                SpringJoint& spring = sinking.addComponent<SpringJoint>();
                spring.spring = 50;
                spring.damper = 10;
            }
    }
}

void BM_CellPushStep(benchmark::State& state) {
    Engine engine;
    buildBoards(engine);
    PhysicsWorld& world = PhysicsWorld::of(engine);
    const Vector3 tile(4, -4, -50);
    for (auto _ : state) {
        const auto hits = world.sphereCastAll(tile, 2, {0, 0, 1}, 100);
        for (const auto& hit : hits)
            if (hit.rigidbody) hit.rigidbody->addForce({0, 0, 100});
        world.step(Clock::kFixedDeltaTime);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_CellPushStep)->Unit(benchmark::kMicrosecond);

void BM_RaycastBoards(benchmark::State& state) {
    Engine engine;
    buildBoards(engine);
    PhysicsWorld& world = PhysicsWorld::of(engine);
    for (auto _ : state) {
        auto hit = world.raycast({4, -4, -50}, {0, 0, 1}, 100);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastBoards)->Unit(benchmark::kMicrosecond);

}  // namespace
