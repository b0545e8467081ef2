#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "app/AppGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

// Runs the scene that start() picks for warmUpFrames frames, then times drawing one frame of it by the
// software renderer at 540 x 960, the way screenshots are.
void timeDrawing(benchmark::State& state, const std::string& dataName,
                 const std::function<std::string(app::AppGame&, engine::Engine&)>& start, int warmUpFrames,
                 bool fitCamerasEachFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / (dataName + std::to_string(getpid()));
    const engine::Vector2 size = sdl::SdlApp::kGameScreen;
    {
        app::AppGame game(data);
        auto source = std::make_unique<engine::ManualTimeSource>();
        engine::ManualTimeSource& clock = *source;
        engine::Engine engine(std::move(source), std::make_unique<engine::SeededRandom>(7));
        game.attach(engine, clock);
        const std::string scene = start(game, engine);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            sdl::FontLibrary fonts({});
            sdl::SceneRenderer sceneRenderer(renderer, fonts, engine.assets().roots());
            ui::UiSystem::of(engine)->setScreenSize(size);
            if (!engine.loadSceneNow(scene)) {
                state.SkipWithError(("the scene " + scene + " does not load").c_str());
            } else {
                for (int frame = 0; frame < warmUpFrames; ++frame) {
                    clock.advance(1.0 / 60);
                    if (fitCamerasEachFrame) sdl::SceneRenderer::fitCameras(engine, size);
                    engine.runFrame();
                }
                sceneRenderer.draw(engine, size, 0.5f);
                for (auto _ : state) {
                    sceneRenderer.draw(engine, size, 0.5f);
                    SDL_RenderFlush(renderer);
                }
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::filesystem::remove_all(data);
}

// One frame of the practice match. The match has run a minute on the fastest timer, so time-outs and the bot
// have put letters on the board.
void BM_RenderFrame(benchmark::State& state) {
    const auto practiceMatch = [](app::AppGame& game, engine::Engine& engine) {
        sdl::AppOptions options;
        options.scene = "InGame";
        options.botLevel = 2;
        options.timer = 3;
        return game.prepareStart(engine, options);
    };
    timeDrawing(state, "tallowmir-bench-", practiceMatch, 60 * 60, true);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// One frame of the main menu, home panel in view with its tab bar.
void BM_RenderMainMenu(benchmark::State& state) {
    const auto mainMenu = [](app::AppGame&, engine::Engine&) { return std::string("MainMenu"); };
    timeDrawing(state, "tallowmir-bench-menu-", mainMenu, 120, false);
}
BENCHMARK(BM_RenderMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
