/*
 * Shared helpers for the bot tests: a random source that replays scripted integers, a listener
 * that records the bot's moves, and a small English dictionary with matching letter shares. Tests
 * usually build the tables first, derive shares from them with sharesOf, and pass both to the
 * weights with one of the level multipliers.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "match/BotLetterWeights.h"
#include "match/BotMoveListener.h"
#include "match/BotWordTables.h"
#include "platform/engine/Random.h"

namespace tallowmir::bottest {

// Hands out the given integers in turn (then lo) and records every range asked for.
class ScriptedRandom : public platform::engine::Random {
public:
    // Inside the initializer, values means the parameter, which hides the member; the vector is
    // copied into the deque.
    explicit ScriptedRandom(std::vector<int> values = {}) : values(values.begin(), values.end()) {}

    // The scripted value is returned as it is, even outside [lo, hi), so a test must supply values
    // that fit. The range is recorded before the value is looked up, so fallback draws appear in
    // calls too.
    int range(int lo, int hi) override {
        calls.emplace_back(lo, hi);
        if (values.empty()) return lo;
        const int value = values.front();
        values.pop_front();
        return value;
    }
    // Float draws return the lower bound; they neither use up a scripted value nor appear in
    // calls.
    float range(float lo, float) override { return lo; }
    void seed(std::uint32_t) override {}

    std::vector<std::pair<int, int>> calls;

private:
    std::deque<int> values;
};

// Counts placements and keeps the chosen letters in order, so a test can check what the bot
// announced and how often.
class RecordingListener : public BotMoveListener {
public:
    void opponentPlacedLocalLetter() override { ++placed; }
    void opponentChosedLetter(char16_t letter) override { chosen.push_back(letter); }

    int placed = 0;
    std::u16string chosen;
};

inline const std::u16string kEnglish = u"abcdefghijklmnopqrstuvwxyz";

// Shares as the game counts them: percent of each alphabet letter among all the tables' letters.
inline std::vector<float> sharesOf(const BotWordTables& tables, const std::u16string& alphabet) {
    std::vector<float> counts(alphabet.size(), 0.0f);
    float sum = 0;
    for (const int length : {3, 4, 5}) {
        for (const auto& word : tables.words(length)) {
            for (const char16_t c : word) {
                const auto k = alphabet.find(c);
                // Letters outside the alphabet count in neither the letter's tally nor the sum, so
                // the shares still add up to about 100.
                if (k == std::u16string::npos) continue;
                counts[k] += 1;
                sum += 1;
            }
        }
    }
    // Counts of 3 and 1 become 75 and 25. With no letters at all the shares stay 0, which avoids
    // dividing by zero.
    for (auto& count : counts) count = sum > 0 ? count / sum * 100.0f : 0.0f;
    return counts;
}

// Indexed by bot level, 0 to 4. Common letters are multiplied and rare ones divided: at level 0 a
// share of 10 % weighs 10 * 5 * 100 = 5000, and one of 0.5 % weighs 0.5 / 5 * 100 = 10.
inline constexpr float kMultipliers[] = {5.0f, 3.0f, 1.0f, 0.3f, 0.2f};

// A few dozen common English words: enough for the bot to plan crossing words at every length.
inline BotWordTables smallEnglishTables() {
    return BotWordTables(
        {u"cat", u"act", u"tea", u"eat", u"ate", u"are", u"ear", u"era", u"art", u"rat", u"tar", u"sat",
         u"set", u"sea", u"see", u"tee", u"ten", u"net", u"one", u"ore", u"roe", u"toe", u"hot", u"the",
         u"her", u"she", u"his", u"sit", u"its", u"tin", u"ant", u"tan", u"and", u"end"},
        {u"cats", u"acts", u"tear", u"rate", u"late", u"tale", u"seat", u"east", u"teas", u"eats",
         u"note", u"tone", u"nest", u"sent", u"tens", u"rest", u"star", u"arts", u"rats", u"hats",
         u"that", u"then", u"than", u"hint", u"thin", u"heat", u"hate", u"sane", u"lane"},
        {u"stare", u"tears", u"rates", u"aster", u"heart", u"earth", u"hater", u"stone", u"notes", u"tones",
         u"onset", u"least", u"steal", u"slate", u"tales", u"later", u"alert", u"alter", u"hints", u"thins",
         u"lanes", u"ratio", u"train", u"stain", u"satin", u"saint", u"trans", u"those", u"these", u"sheet"});
}

}  // namespace tallowmir::bottest
