#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/BotLetterWeights.h"
#include "match/BotWordTables.h"
#include "match/IndexedBotWordSearch.h"
#include "startup/WordTables.h"

namespace tallowmir {

// What the bot of one match reads: the language's words (indexed once), the letter weights of the chosen
// level and the vowel and consonant sets of the rebuild. Taken at the start of a match, so a language
// loaded later does not change a match under way.
class BotGameData {
public:
    BotGameData(const WordTables& words, std::u16string alphabet, std::vector<float> letterShares,
                float letterMultiplier, int level, std::u16string vowels, std::u16string consonants);
    BotGameData(const BotGameData&) = delete;
    BotGameData& operator=(const BotGameData&) = delete;

    // From the game state: the current language, its statistics and the practice level last chosen.
    static std::unique_ptr<BotGameData> fromGlobalVars();

    const BotWordTables& tables() const { return words; }
    const BotWordSearch& search() const { return indexed; }
    const BotLetterWeights& weights() const { return letterWeights; }
    int level() const { return difficulty; }
    const std::u16string& vowels() const { return vowelSet; }
    const std::u16string& consonants() const { return consonantSet; }

private:
    BotWordTables words;
    IndexedBotWordSearch indexed;
    BotLetterWeights letterWeights;
    int difficulty;
    std::u16string vowelSet;
    std::u16string consonantSet;
};

}  // namespace tallowmir
