#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/AppGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

// One frame of "MainMenu" with its five panels built, as the app runs it (no drawing): idle, and with a
// finger dragging the strip back and forth.
void menuFrame(benchmark::State& state, bool swiping) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tallowmir-menu-bench-" + std::to_string(getpid()));
    {
        app::AppGame game(data);
        auto source = std::make_unique<engine::ManualTimeSource>();
        engine::ManualTimeSource& clock = *source;
        engine::Engine engine(std::move(source), std::make_unique<engine::SeededRandom>(7));
        game.attach(engine, clock);
        ui::UiSystem::of(engine)->setScreenSize({1080, 1920});
        if (!engine.loadSceneNow("MainMenu")) {
            state.SkipWithError("the main menu does not load");
            return;
        }
        for (int frame = 0; frame < 120; ++frame) {
            clock.advance(1.0 / 60);
            engine.runFrame();
        }
        auto& pointer = input::InputSystem::of(engine).pointer();
        float x = 540;
        float step = 8;
        if (swiping) pointer.press({x, 1100});
        for (auto _ : state) {
            if (swiping) {
                // Slow enough to stay a drag, turning before it would take the strip a panel on.
                if (x > 800 || x < 280) step = -step;
                x += step;
                pointer.moveTo({x, 1100});
            }
            clock.advance(1.0 / 60);
            engine.runFrame();
        }
        if (swiping) pointer.release({x, 1100});
    }
    std::filesystem::remove_all(data);
}

void BM_MenuFrame(benchmark::State& state) { menuFrame(state, state.range(0) != 0); }
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("swiping")->Unit(benchmark::kMicrosecond);

}  // namespace
