/*
 * Turns each letter's percentage into an integer weight once, at construction, and draws letters
 * in proportion to those weights. The constructor runs shareOf and weightOfShare for each letter
 * of the alphabet; chooseRandomLetterByLevel then maps the index from weightedDraw back to that
 * same alphabet order.
 */
#include "match/BotLetterWeights.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/engine/Log.h"

namespace tallowmir {

BotLetterWeights::BotLetterWeights(std::u16string alphabet, std::vector<float> shares, float multiplier)
    : letters(std::move(alphabet)), letterShares(std::move(shares)), multiplier(multiplier) {
    letterWeights.reserve(letters.size());
    for (const char16_t letter : letters) letterWeights.push_back(weightOfShare(shareOf(letter)));
}

float BotLetterWeights::shareOf(char16_t letter) const {
    for (std::size_t k = 0; k < letters.size(); ++k) {
        if (letters[k] != letter) continue;
        if (k >= letterShares.size()) return 0.0f;
        const float share = letterShares[k];
        // A share outside a percentage would only come from broken statistics; it weighs nothing.
        return std::isfinite(share) && share >= 0.0f && share <= 100.0f ? share : 0.0f;
    }
    return 0.0f;
}

int BotLetterWeights::weightOfShare(float share) const {
    // The threshold is an even share: with 20 letters it is 5, so at multiplier 2 a share of 8
    // weighs 2 * 8 * 100 = 1600 and a share of 3 weighs 3 / 2 * 100 = 150.
    const float threshold = 100.0f / static_cast<float>(letters.size());
    // Single precision in this order of operations, so that the weights match the tabled ones exactly.
    const float weight = share >= threshold ? multiplier * share * 100.0f : share / multiplier * 100.0f;
    if (!std::isfinite(weight) || weight < 1.0f || weight > 1.0e7f) return 0;
    return static_cast<int>(weight);
}

int BotLetterWeights::weight(char16_t letter) const {
    for (std::size_t k = 0; k < letters.size(); ++k) {
        if (letters[k] == letter) return letterWeights[k];
    }
    return weightOfShare(0.0f);
}

char16_t BotLetterWeights::chooseRandomLetterByLevel(platform::engine::Random& random) const {
    const int index = weightedDraw(letterWeights, random);
    if (index < 0) {
        platform::engine::Log::error("bot letter draw: the alphabet is empty");
        return u'\0';
    }
    return letters[static_cast<std::size_t>(index)];
}

int BotLetterWeights::weightedDraw(const std::vector<int>& weights, platform::engine::Random& random) {
    if (weights.empty()) return -1;
    // Summed in 64 bits so that a total beyond the range of int is seen below and falls back to a
    // uniform draw.
    std::int64_t total = 0;
    for (const int weight : weights) total += weight > 0 ? weight : 0;
    if (total <= 0 || total > INT32_MAX) return random.range(0, static_cast<int>(weights.size()));
    // With weights 2, 0 and 3 the total is 5: draws 0 and 1 give index 0, draws 2 to 4 give index
    // 2.
    int draw = random.range(0, static_cast<int>(total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (draw < weights[i]) return static_cast<int>(i);
        draw -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace tallowmir
