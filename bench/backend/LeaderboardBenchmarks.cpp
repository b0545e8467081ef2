/*
 * Measures filling the weekly leaderboard with 100 rows, and running a frame with those rows in
 * place. Page sets up an engine on a clock moved by hand, loads the panel under a canvas and runs
 * one frame before it picks up the controller from its static instance. Both benchmarks pass the
 * rows from answer to populateWeeklyBoard and then run a frame, which is timed only in the second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/LeaderboardController.h"
#include "match/MatchComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"

namespace {

using namespace tallowmir;

// The shipped leaderboard page on a screen canvas, with no back end: its boards are filled by hand.
struct Page {
    Page() {
        auto source = std::make_unique<platform::engine::ManualTimeSource>();
        // The engine takes ownership of the clock below, so this plain pointer is kept for frame()
        // to move time on; it is valid as long as the engine lives.
        time = source.get();
        engine = std::make_unique<platform::engine::Engine>(std::move(source), std::make_unique<platform::engine::SeededRandom>(1));
        platform::ui::install(*engine);
        platform::anim::registerComponents(engine->registry());
        registerMatchComponents(engine->registry());
        engine->assets().addRoot(TALLOWMIR_ASSETS_DIR);
        platform::engine::GameObject& canvas = engine->createObject("Canvas");
        canvas.addComponent<platform::ui::Canvas>();
        engine->instantiate("Prefabs/MainMenu/LeaderboardPanel", &canvas);
        frame();
        page = LeaderboardController::instance.get();
    }
    void frame() {
        time->advance(1.0 / 60.0);
        engine->runFrame();
    }

    platform::engine::ManualTimeSource* time = nullptr;
    std::unique_ptr<platform::engine::Engine> engine;
    LeaderboardController* page = nullptr;
};

std::vector<LeaderboardData> answer() {
    static const char16_t* const countries[] = {u"BG", u"US", u"JP", u""};
    std::vector<LeaderboardData> rows;
    // Row 1 is Player B from US with 999 points, row 100 is Player W from BG with 900. Rows 3, 7,
    // 11 and so on have an empty country.
    for (int i = 1; i <= 100; ++i) rows.push_back({i, u"Player " + std::u16string(1, char16_t(u'A' + i % 26)), countries[i % 4], 1000 - i});
    return rows;
}

// Building the page's 100 rows from a back-end answer (the old rows' removal runs between iterations).
void BM_LeaderboardPage(benchmark::State& state) {
    Page p;
    const std::vector<LeaderboardData> rows = answer();
    for (auto _ : state) {
        p.page->populateWeeklyBoard(rows);
        state.PauseTiming();
        p.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaderboardPage)->Unit(benchmark::kMillisecond);

// A frame of the page once its 100 rows are built.
void BM_LeaderboardPageFrame(benchmark::State& state) {
    Page p;
    p.page->populateWeeklyBoard(answer());
    // Takes the first frame after the build out of the measurement.
    p.frame();
    for (auto _ : state) p.frame();
}
BENCHMARK(BM_LeaderboardPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
