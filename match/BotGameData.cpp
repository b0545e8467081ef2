/*
 * Gathers one match's word tables, search index, letter weights and level, either from given
 * values or from the current global state.
 */
#include "match/BotGameData.h"

#include <utility>

#include "startup/GlobalVars.h"

namespace tallowmir {

// The index is built over the member words, not source, so words must stay declared before
// indexed, as members are initialised in declaration order.
BotGameData::BotGameData(const WordTables& source, std::u16string alphabet, std::vector<float> letterShares,
                         float letterMultiplier, int level, std::u16string vowels, std::u16string consonants)
    : words(source),
      indexed(words),
      letterWeights(std::move(alphabet), std::move(letterShares), letterMultiplier),
      difficulty(level),
      vowelSet(std::move(vowels)),
      consonantSet(std::move(consonants)) {}

std::unique_ptr<BotGameData> BotGameData::fromGlobalVars() {
    // The level also indexes the multiplier table, so it must lie within it.
    const int level = GlobalVars::AI_DifficultyChosed();
    return std::make_unique<BotGameData>(
        GlobalVars::wordTables(), std::u16string(GlobalVars::getLanguageArray()), GlobalVars::letterPercentages(),
        GlobalVars::AI_letterChanceMultiplier[static_cast<std::size_t>(level)], level,
        std::u16string(GlobalVars::getLanguageVowels()), std::u16string(GlobalVars::getLanguageConsonants()));
}

}  // namespace tallowmir
