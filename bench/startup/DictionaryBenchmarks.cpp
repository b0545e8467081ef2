/*
 * Times loading the Bulgarian word lists into the static tables of GlobalVars, and reports how
 * many words of three, four and five letters they hold.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"

namespace {

using tallowmir::GlobalVars;

// The whole Bulgarian load as a language switch does it: three generated lists read, tables filled, letters
// counted.
void BM_DictionaryLoad(benchmark::State& state) {
    platform::engine::TextResources::setRoots(platform::engine::TextResources::defaultRoots());
    // Silences logging so that its output is not timed. setSink hands back the former sink, which
    // is put back after the loop.
    const auto previousSink = platform::engine::Log::setSink([](platform::engine::LogLevel, std::string_view) {});
    // loadDictionary takes no argument, so the language has to be set before it is called.
    GlobalVars::languageChoosed = tallowmir::LanguagesAvailable::Bulgarian;
    for (auto _ : state) {
        GlobalVars::loadDictionary();
        benchmark::DoNotOptimize(GlobalVars::DictionaryWords_5.size());
    }
    platform::engine::Log::setSink(previousSink);
    if (!GlobalVars::loadDictionaryDone) state.SkipWithError("the generated Bulgarian word lists are missing");
    state.counters["words"] = static_cast<double>(GlobalVars::DictionaryWords_3.size() +
                                                  GlobalVars::DictionaryWords_4.size() +
                                                  GlobalVars::DictionaryWords_5.size());
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

}  // namespace
