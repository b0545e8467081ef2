#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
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

// One frame of the practice match drawn by the software renderer at 540 x 960, the way screenshots are.
// The match has run a minute on the fastest timer, so time-outs and the bot have put letters on the board.
void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tallowmir-bench-" + std::to_string(getpid()));
    const engine::Vector2 size = sdl::SdlApp::kGameScreen;
    {
        app::AppGame game(data);
        auto source = std::make_unique<engine::ManualTimeSource>();
        engine::ManualTimeSource& clock = *source;
        engine::Engine engine(std::move(source), std::make_unique<engine::SeededRandom>(7));
        game.attach(engine, clock);
        sdl::AppOptions options;
        options.scene = "InGame";
        options.botLevel = 2;
        options.timer = 3;
        const std::string scene = game.prepareStart(engine, options);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            sdl::FontLibrary fonts({});
            sdl::SceneRenderer sceneRenderer(renderer, fonts, engine.assets().roots());
            ui::UiSystem::of(engine)->setScreenSize(size);
            if (!engine.loadSceneNow(scene)) {
                state.SkipWithError("the match scene does not load");
                return;
            }
            for (int frame = 0; frame < 60 * 60; ++frame) {
                clock.advance(1.0 / 60);
                sdl::SceneRenderer::fitCameras(engine, size);
                engine.runFrame();
            }
            sceneRenderer.draw(engine, size, 0.5f);
            for (auto _ : state) {
                sceneRenderer.draw(engine, size, 0.5f);
                SDL_RenderFlush(renderer);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// One frame of the main menu, home panel in view with its tab bar, drawn the same way.
void BM_RenderMainMenu(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tallowmir-bench-menu-" + std::to_string(getpid()));
    const engine::Vector2 size = sdl::SdlApp::kGameScreen;
    {
        app::AppGame game(data);
        auto source = std::make_unique<engine::ManualTimeSource>();
        engine::ManualTimeSource& clock = *source;
        engine::Engine engine(std::move(source), std::make_unique<engine::SeededRandom>(7));
        game.attach(engine, clock);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            sdl::FontLibrary fonts({});
            sdl::SceneRenderer sceneRenderer(renderer, fonts, engine.assets().roots());
            ui::UiSystem::of(engine)->setScreenSize(size);
            if (!engine.loadSceneNow("MainMenu")) {
                state.SkipWithError("the main menu does not load");
                return;
            }
            for (int frame = 0; frame < 120; ++frame) {
                clock.advance(1.0 / 60);
                engine.runFrame();
            }
            sceneRenderer.draw(engine, size, 0.5f);
            for (auto _ : state) {
                sceneRenderer.draw(engine, size, 0.5f);
                SDL_RenderFlush(renderer);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
