#pragma once

#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace tallowmir {

// How much the bot of one level favours each letter: common letters are scaled up by the level's
// multiplier and rare ones down, so low levels play common letters and the top level rare ones.
class BotLetterWeights {
public:
    // shares[k] is the percentage of alphabet letter k among all listed letters.
    BotLetterWeights(std::u16string alphabet, std::vector<float> shares, float multiplier);

    // The level weight of a letter; 0 excludes it from a weighted draw.
    int weight(char16_t letter) const;
    // The share of the first alphabet letter equal to letter; 0 for other characters, missing or
    // meaningless shares.
    float shareOf(char16_t letter) const;
    // A letter of the alphabet drawn with the level weights (uniform when every weight is 0).
    char16_t chooseRandomLetterByLevel(platform::engine::Random& random) const;

    const std::u16string& alphabet() const { return letters; }

    // An index drawn with probability weight / total weight, as from a pool holding each index weight
    // times; uniform when no weight is positive, and -1 when there is nothing to draw.
    static int weightedDraw(const std::vector<int>& weights, platform::engine::Random& random);

private:
    int weightOfShare(float share) const;

    std::u16string letters;
    std::vector<float> letterShares;
    std::vector<int> letterWeights;
    float multiplier;
};

}  // namespace tallowmir
