/*
 * Times finding the words on a full board and adding up their points. The boards come either from
 * fixed rows or from random letters drawn by a seed, and the English lists have to be loaded
 * before any of them is scored. scoreFullBoard works on a copy of the board in each pass and shows
 * the points next to the time, so a change in the result is noticed along with a change in speed.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "match/Board.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"

namespace {

using namespace tallowmir;

bool loadEnglish() {
    // The first call does the loading and later ones return its result, a failure included.
    static const bool loaded = [] {
        // The roots and the language are set before loadDictionary, which takes neither as an
        // argument.
        platform::engine::TextResources::setRoots(platform::engine::TextResources::defaultRoots());
        platform::engine::Log::setSink([](platform::engine::LogLevel, std::string_view) {});
        GlobalVars::languageChoosed = LanguagesAvailable::English;
        GlobalVars::loadDictionary();
        return GlobalVars::loadDictionaryDone;
    }();
    return loaded;
}

// The row index becomes the first coordinate and the column the second. Each row needs at least
// kBoardSize letters.
Board boardOf(const char16_t* const rows[kBoardSize]) {
    Board board;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            board.placeLetter(CharPos(rows[r][c], GridPosition{static_cast<float>(r), static_cast<float>(c)}));
    return board;
}

// Letters drawn at random with the lists' own letter shares, as a finished match board roughly looks.
Board randomBoard(unsigned seed) {
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    std::vector<double> weights;
    // Kept in alphabet order, so the index that pick draws is also the letter's place in the
    // alphabet.
    for (const char16_t c : alphabet) weights.push_back(GlobalVars::getPercentageOfLetterFrequencyInDictionary(c));
    std::mt19937 random(seed);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    Board board;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            board.placeLetter(CharPos(alphabet[pick(random)], GridPosition{static_cast<float>(r), static_cast<float>(c)}));
    return board;
}

// One full detection of a full board with fresh credits, as scoring a received board does.
void scoreFullBoard(benchmark::State& state, const Board& prototype) {
    const WordTables tables = GlobalVars::wordTables();
    int points = 0;
    for (auto _ : state) {
        // The copy is made inside the timed loop, so its cost is included.
        Board board = prototype;
        const auto found = board.checkFullBoardForWords(tables);
        points = Board::scoreOfWords(found);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void BM_ScoreFullBoard(benchmark::State& state) {
    if (!loadEnglish()) return state.SkipWithError("the generated English word lists are missing");
    static const char16_t* const kSquare[] = {u"heart", u"ember", u"abuse", u"resin", u"trend"};
    static const char16_t* const kPlayed[] = {u"cater", u"oxbow", u"dirty", u"bears", u"sleep"};
    // Arguments 0 and 1 select the fixed boards; other values, here 7 and 42, are used as the seed
    // of a random one.
    switch (state.range(0)) {
        case 0: scoreFullBoard(state, boardOf(kSquare)); break;  // ten 5-letter words: 100 points
        case 1: scoreFullBoard(state, boardOf(kPlayed)); break;  // a mix of 5, 4, 3 and no words
        default: scoreFullBoard(state, randomBoard(static_cast<unsigned>(state.range(0)))); break;
    }
}
BENCHMARK(BM_ScoreFullBoard)->Arg(0)->Arg(1)->Arg(7)->Arg(42)->Unit(benchmark::kNanosecond);

}  // namespace
