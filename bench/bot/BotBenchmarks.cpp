// The bot's turn and the end-of-match rebuild over the full generated Bulgarian lists, on boards of real
// bot-against-bot matches played with fixed seeds. Reports each turn's (and each rebuild's) time: median
// and slowest, each taken as the best of the repetitions so that a stray interrupt does not count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "match/AI_Controller.h"
#include "match/AI_GenerateBoardController.h"
#include "match/BotEndBoardChoice.h"
#include "match/BotGameData.h"
#include "match/IndexedBotWordSearch.h"
#include "match/PlainBotWordSearch.h"
#include "platform/engine/Log.h"
#include "platform/engine/SeededRandom.h"
#include "startup/GlobalVars.h"

using namespace tallowmir;

namespace {

// Matches played before the seeds start over. The slots for best times and the iteration counts
// are derived from it.
constexpr int kMatches = 60;

// Keeps the letter that a bot chose, so that playMatch can hand it to the other side.
class LastLetter : public BotMoveListener {
public:
    void opponentPlacedLocalLetter() override {}
    void opponentChosedLetter(char16_t letter) override { chosen = letter; }
    char16_t chosen = 0;
};

// What the benchmarks here share, built once by world(). The tables are declared before the two
// searches made from them, so they are destroyed after them.
struct World {
    std::unique_ptr<BotWordTables> tables;
    std::unique_ptr<IndexedBotWordSearch> search;
    std::unique_ptr<PlainBotWordSearch> plainSearch;
    std::vector<std::unique_ptr<BotLetterWeights>> weights;  // by level
    bool ready = false;
};

// The first call builds everything and later calls return the same object. ready is set even when
// the word lists did not load, so a caller that needs words checks loadDictionaryDone itself.
World& world() {
    static World w;
    if (w.ready) return w;
    // Drops the engine's log messages, which would otherwise mix with the report.
    platform::engine::Log::setSink([](platform::engine::LogLevel, std::string_view) {});
    // loadDictionary takes no language, so the choice has to be made before it.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::loadDictionary();
    w.tables = std::make_unique<BotWordTables>(GlobalVars::wordTables());
    w.search = std::make_unique<IndexedBotWordSearch>(*w.tables);
    w.plainSearch = std::make_unique<PlainBotWordSearch>(*w.tables);
    // Pushed in level order, so a level is also the index of its weights.
    for (int level = 0; level < AI_Controller::kLevels; ++level) {
        w.weights.push_back(std::make_unique<BotLetterWeights>(std::u16string(GlobalVars::getLanguageArray()),
                                                               GlobalVars::letterPercentages(),
                                                               GlobalVars::AI_letterChanceMultiplier[level]));
    }
    if (!GlobalVars::loadDictionaryDone) std::fprintf(stderr, "the generated Bulgarian word lists are missing\n");
    std::fprintf(stderr, "word tables: %zu / %zu / %zu words\n", w.tables->words(3).size(), w.tables->words(4).size(),
                 w.tables->words(5).size());
    w.ready = true;
    return w;
}

using Clock = std::chrono::steady_clock;

// One player of one match. random and listener stand before bot because the bot is given a
// reference to the first and the address of the second; for the same reason a Side has to stay
// where it was built.
struct Side {
    platform::engine::SeededRandom random;
    LastLetter listener;
    AI_Controller bot;

    // The cast to BotWordSearch gives the conditional a common type, which the two search classes
    // do not have by themselves.
    Side(const World& w, std::uint32_t seed, int level, bool wish, bool indexed = true)
        : random(seed),
          bot(indexed ? static_cast<const BotWordSearch&>(*w.search) : *w.plainSearch,
              *w.weights[static_cast<std::size_t>(level)], random, level) {
        bot.setListener(&listener);
        bot.wantToWin(wish);
    }
};

// One bot-against-bot match: 24 rounds in which the chooser alternates and the other side places the chosen
// letter, then each side's own last letter, so that each board ends full. Calls onTurn with each turn's duration in
// seconds.
template <typename OnTurn>
void playMatch(const World& w, int match, Side& a, Side& b, OnTurn&& onTurn) {
    // Side a chooses first in even matches, side b in odd ones.
    Side* chooser = match % 2 == 0 ? &a : &b;
    Side* placer = chooser == &a ? &b : &a;
    // The clock is read before onTurn is called, so the caller's bookkeeping is not counted in the
    // turn.
    auto timed = [&](auto&& move) {
        const auto start = Clock::now();
        move();
        onTurn(std::chrono::duration<double>(Clock::now() - start).count());
    };
    // Two turns in each of 24 rounds and the two last ones make 50 calls of onTurn, which is the
    // number of slots BM_BotTurn keeps for a match.
    for (int round = 0; round < 24; ++round) {
        timed([&] { chooser->bot.AI_Turn(); });
        // Read straight after the chooser's turn, so the bot has to report its letter to the
        // listener before AI_Turn returns.
        const std::u16string letter(1, chooser->listener.chosen);
        timed([&] { placer->bot.AI_Turn(letter); });
        std::swap(chooser, placer);
    }
    timed([&] { a.bot.AI_Turn(); });
    timed([&] { b.bot.AI_Turn(); });
    (void)w;
}

// Deals the levels out in rotation over the match numbers.
int levelOf(int match) { return match % AI_Controller::kLevels; }

// Turns seconds into microseconds. Median, p99 and slowest come from the best time of each slot,
// while the mean is taken over all runs, so it can lie above what the others suggest. With 3000
// slots the median is sorted entry 1500 and p99 entry 2970. An empty list reports nothing, as it
// has no last entry to read.
void reportSpread(benchmark::State& state, std::vector<double>& best, double total, long count) {
    if (best.empty()) return;
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2] * 1e6;
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100] * 1e6;
    state.counters["max_us"] = sorted.back() * 1e6;
    state.counters["mean_us"] = total / static_cast<double>(count) * 1e6;
}

// The index must not change a single move: a few full matches with each search, compared board by board.
bool searchesAgree(const World& w) {
    for (int match = 0; match < 6; ++match) {
        const int level = levelOf(match);
        // Both pairs get the same seeds, levels and wishes, so a difference between the final
        // boards can come only from the search. The bases 1000 and 5000 give the two sides of a
        // match different seeds.
        Side a1(w, 1000u + static_cast<std::uint32_t>(match), level, match % 2 == 0, true);
        Side b1(w, 5000u + static_cast<std::uint32_t>(match), level, true, true);
        Side a2(w, 1000u + static_cast<std::uint32_t>(match), level, match % 2 == 0, false);
        Side b2(w, 5000u + static_cast<std::uint32_t>(match), level, true, false);
        playMatch(w, match, a1, b1, [](double) {});
        playMatch(w, match, a2, b2, [](double) {});
        if (a1.bot.getPlayBoard() != a2.bot.getPlayBoard() || b1.bot.getPlayBoard() != b2.bot.getPlayBoard()) {
            return false;
        }
    }
    return true;
}

// One iteration plays a whole match but reports its mean turn, so the time shown is for a single
// turn. Creating the two sides is not part of it.
void BM_BotTurn(benchmark::State& state) {
    const World& w = world();
    if (!GlobalVars::loadDictionaryDone) {
        state.SkipWithError("no word lists");
        return;
    }
    // Static, so the comparison is played once although the benchmark is entered again for its
    // other argument.
    static const bool agree = searchesAgree(w);
    if (!agree) {
        state.SkipWithError("the indexed search played differently from the plain scan");
        return;
    }
    // best[match * 50 + turn]: the quickest run of that turn over all repetitions.
    std::vector<double> best(kMatches * 50, 1e9);
    double total = 0;
    long turns = 0;
    int match = 0;
    for (auto _ : state) {
        const int level = levelOf(match);
        const bool indexed = state.range(0) == 1;
        // The seeds depend on the match number alone, so a match played again repeats the same
        // turns, and both arguments play the same matches.
        Side a(w, 1000u + static_cast<std::uint32_t>(match), level, match % 3 == 0, indexed);
        Side b(w, 5000u + static_cast<std::uint32_t>(match), (level + 2) % AI_Controller::kLevels, match % 4 == 0,
               indexed);
        double matchTime = 0;
        int turn = 0;
        playMatch(w, match, a, b, [&](double seconds) {
            // Turn 7 of match 2 goes to slot 107. The counter moves on with each call, so slots
            // follow the order of play.
            double& slot = best[static_cast<std::size_t>(match * 50 + turn++)];
            slot = std::min(slot, seconds);
            matchTime += seconds;
        });
        benchmark::DoNotOptimize(a.bot.getPlayBoard());
        state.SetIterationTime(matchTime / turn);
        total += matchTime;
        turns += turn;
        // 600 iterations over 60 matches give each turn ten runs to take its best from.
        match = (match + 1) % kMatches;
    }
    // A slot that no match reached still holds 1e9 and would otherwise be reported as the slowest
    // turn.
    best.erase(std::remove(best.begin(), best.end(), 1e9), best.end());
    reportSpread(state, best, total, turns);
}
// Argument 1: the indexed word search the game uses; 0: the plain scan of the tables, for comparison.
BENCHMARK(BM_BotTurn)->Arg(1)->Arg(0)->UseManualTime()->Iterations(kMatches * 10)->Unit(benchmark::kMicrosecond);

// The input of one rebuild, collected before the timing starts. playerScore is the score of the
// opposing board, and wantMore tells whether the new board should beat it.
struct RebuildCase {
    std::vector<char16_t> letters;
    int playerScore = 0;
    bool wantMore = false;
    int level = 0;
};

// Plays the 60 matches with the default indexed search and takes two cases from each, one per
// side, 120 in all.
std::vector<RebuildCase> rebuildCases(const World& w) {
    std::vector<RebuildCase> cases;
    platform::engine::SeededRandom scoringRandom(1);
    AI_GenerateBoardController scorer(*w.tables, std::u16string(GlobalVars::getLanguageVowels()),
                                      std::u16string(GlobalVars::getLanguageConsonants()), scoringRandom);
    for (int match = 0; match < kMatches; ++match) {
        const int level = levelOf(match);
        Side a(w, 1000u + static_cast<std::uint32_t>(match), level, match % 3 == 0);
        Side b(w, 5000u + static_cast<std::uint32_t>(match), (level + 2) % AI_Controller::kLevels, match % 4 == 0);
        playMatch(w, match, a, b, [](double) {});
        const int scoreA = scorer.calculateScorePointsFromBoard(a.bot.getPlayBoard());
        const int scoreB = scorer.calculateScorePointsFromBoard(b.bot.getPlayBoard());
        // Each side's board rebuilt against the other's score, towards the side that a rebuild would want.
        cases.push_back({a.bot.getAllCharsOnboard(), scoreB, scoreA < scoreB || (scoreA == scoreB && match % 2 == 0),
                         a.bot.level()});
        // Exactly one of the two cases wants more: the lower board, or on a tie side a in even
        // matches and side b in odd ones. With 40 against 40 in match 3, a gets false and b gets
        // true.
        cases.push_back({b.bot.getAllCharsOnboard(), scoreA, scoreB < scoreA || (scoreA == scoreB && match % 2 == 1),
                         b.bot.level()});
    }
    return cases;
}

void BM_BoardRebuild(benchmark::State& state) {
    const World& w = world();
    if (!GlobalVars::loadDictionaryDone) {
        state.SkipWithError("no word lists");
        return;
    }
    // Kept for both arguments, so they rebuild the same boards and the matches are played once.
    static const std::vector<RebuildCase> cases = rebuildCases(w);
    for (const auto& c : cases) {
        // A zero letter is a cell left empty, and a rebuild is meant to start from a finished
        // board.
        if (std::find(c.letters.begin(), c.letters.end(), u'\0') != c.letters.end()) {
            state.SkipWithError("a bot's board did not end full");
            return;
        }
    }
    // Created anew for each run of the benchmark, so both arguments start from the same random
    // sequence.
    platform::engine::SeededRandom own(77);
    AI_GenerateBoardController generator(*w.tables, std::u16string(GlobalVars::getLanguageVowels()),
                                         std::u16string(GlobalVars::getLanguageConsonants()), own, state.range(0) == 1);
    std::vector<double> best(cases.size(), 1e9);
    double total = 0;
    long calls = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const RebuildCase& c = cases[next];
        const auto start = Clock::now();
        const BotBoard board = generator.generateBoardWithWordsWithMoreOrLessPointsInRange(
            c.letters, c.playerScore, c.wantMore, c.level, *w.weights[static_cast<std::size_t>(c.level)]);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(board);
        state.SetIterationTime(seconds);
        best[next] = std::min(best[next], seconds);
        total += seconds;
        ++calls;
        // 360 iterations over 120 cases give three runs of each. The random sequence carries on
        // between them, so runs of one case can draw different numbers.
        next = (next + 1) % cases.size();
    }
    best.erase(std::remove(best.begin(), best.end(), 1e9), best.end());
    reportSpread(state, best, total, calls);
}
// Argument 1: the indexed candidate lists the game uses; 0: the plain in-place erase, for comparison.
BENCHMARK(BM_BoardRebuild)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(kMatches * 2 * 3)
    ->Unit(benchmark::kMillisecond);

// What a match pays at its creation: the snapshot of the tables and their index.
void BM_BotGameData(benchmark::State& state) {
    // Loads the dictionary before the timed loop, so that the loop measures the snapshot alone.
    world();
    for (auto _ : state) {
        const auto data = BotGameData::fromGlobalVars();
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_BotGameData)->Unit(benchmark::kMillisecond);

}  // namespace
