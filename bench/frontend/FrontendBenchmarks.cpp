/*
 * Times three small jobs of the menus: looking up a translated text, running frames over labels
 * that follow their texts, and picking the next notice from a queue. The first two switch the
 * global language to Bulgarian and set English at the end, because benchmarks that run later in
 * the same process read the same global. The frame benchmark alone needs an engine, which it
 * drives with a clock moved by hand.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/FrontendComponents.h"
#include "frontend/LocalizationDataDictionary.h"
#include "frontend/LocalizeDynamicTextField.h"
#include "frontend/PopUpQueueRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"

namespace {

using namespace tallowmir;

// One lookup of a menu text in Bulgarian, the most common call of the text table.
void BM_GetLocalizedText(benchmark::State& state) {
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    // Built outside the loop, so that only the lookup is timed.
    const std::u16string key = u"CONNECTION TO CLOUD SUCCESSFUL!";
    for (auto _ : state) benchmark::DoNotOptimize(LocalizationDataDictionary::GetLocalizedText(key));
    GlobalVars::languageChoosed = LanguagesAvailable::English;
}
BENCHMARK(BM_GetLocalizedText);

// A frame of a menu whose texts all follow their values: the per-frame watch of unchanged texts.
void BM_MenuFrameWithDynamicTexts(benchmark::State& state) {
    auto clock = std::make_unique<platform::engine::ManualTimeSource>();
    // Taken before the engine becomes the owner of the clock.
    platform::engine::ManualTimeSource& time = *clock;
    platform::engine::Engine engine(std::move(clock), std::make_unique<platform::engine::SeededRandom>(1));
    platform::ui::install(engine);
    registerFrontendComponents(engine.registry());
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    platform::engine::GameObject& canvas = engine.createObject("Canvas");
    for (int i = 0; i < state.range(0); ++i) {
        platform::engine::GameObject& label = engine.createObject("Label" + std::to_string(i), &canvas);
        label.addComponent<platform::ui::Text>().text = u"GAMES\nPLAYED";
        label.addComponent<LocalizeDynamicTextField>();
    }
    // Nothing in the loop changes a text, so once the labels are translated a frame costs the
    // check that finds no change.
    for (auto _ : state) {
        time.advance(1.0 / 60.0);
        engine.runFrame();
    }
    GlobalVars::languageChoosed = LanguagesAvailable::English;
}
BENCHMARK(BM_MenuFrameWithDynamicTexts)->Arg(50)->Arg(200);

// Choosing the next notice among many waiting ones.
void BM_QueueNextIndex(benchmark::State& state) {
    std::vector<int> priorities;
    // Priorities repeat from 0 to 9: ten notices all differ, while a thousand hold each value a
    // hundred times, so ties are common.
    for (int i = 0; i < state.range(0); ++i) priorities.push_back(i % 10);
    for (auto _ : state) benchmark::DoNotOptimize(PopUpQueueRules::nextIndex(priorities));
}
BENCHMARK(BM_QueueNextIndex)->Arg(10)->Arg(1000);

}  // namespace
