#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

// A screen of 300 elements: 10 panels in an alpha group, each a vertical list of 10 rows of an image, a
// label and a button. About what a menu screen or the match HUD holds.
struct Screen {
    engine::ManualTimeSource* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;

    Screen() {
        auto source = std::make_unique<engine::ManualTimeSource>();
        clock = source.get();
        engine = std::make_unique<engine::Engine>(std::move(source), std::make_unique<engine::SeededRandom>(1));
        ui::install(*engine);
        engine::GameObject& root = engine->createObject("Canvas");
        root.addComponent<ui::Canvas>();
        for (int p = 0; p < 10; ++p) {
            engine::GameObject& panel = engine->createObject("Panel" + std::to_string(p), &root);
            auto& area = panel.addComponent<ui::RectTransform>();
            area.setSizeDelta({1000, 1800});
            panel.addComponent<ui::CanvasGroup>().alpha = 0.9f;
            panel.addComponent<ui::VerticalLayoutGroup>().spacing = 4;
            for (int r = 0; r < 10; ++r) {
                engine::GameObject& row = engine->createObject("Row" + std::to_string(r), &panel);
                row.addComponent<ui::RectTransform>().setSizeDelta({1000, 170});
                row.addComponent<ui::Image>();
                engine::GameObject& label = engine->createObject("Label", &row);
                label.addComponent<ui::RectTransform>().setSizeDelta({600, 100});
                label.addComponent<ui::Text>().text = u"<color=red>Row</color> text";
                engine::GameObject& button = engine->createObject("Button", &row);
                button.addComponent<ui::RectTransform>().setSizeDelta({200, 100});
                button.addComponent<ui::Image>();
                button.addComponent<ui::Button>();
            }
        }
    }

    void frame() {
        clock->advance(1.0 / 60);
        engine->runFrame();
    }
};

}  // namespace

// One frame of that screen with no touch: the UI system lays it out twice (input and render stages).
// Goal: under 0.1 ms on this machine, so that the UI stays a small part of a 0.2 ms match frame.
static void BM_UiFrame(benchmark::State& state) {
    Screen screen;
    screen.frame();
    for (auto _ : state) screen.frame();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// A frame in which a finger lands on the screen: one raycast over every drawn element, then the press.
static void BM_UiPress(benchmark::State& state) {
    Screen screen;
    screen.frame();
    auto& pointer = input::InputSystem::of(*screen.engine).pointer();
    for (auto _ : state) {
        pointer.press({540, 960});
        screen.frame();
        state.PauseTiming();
        pointer.release();
        screen.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiPress)->Unit(benchmark::kMicrosecond);
