#include <gtest/gtest.h>

#include <limits>

#include "match/BotLetterWeights.h"
#include "tests/match/BotTestSupport.h"

using namespace tallowmir;
using tallowmir::bottest::ScriptedRandom;

namespace {
// A 30-letter alphabet where letter 0 has a share of 0.5 % and letter 1 of 10 %.
BotLetterWeights thirtyLetters(float multiplier) {
    std::u16string alphabet = u"абвгдежзийклмнопрстуфхцчшщъьюя";
    std::vector<float> shares(30, 3.0f);
    shares[0] = 0.5f;
    shares[1] = 10.0f;
    shares[2] = 100.0f / 30.0f;  // exactly at the threshold: counts as common
    return BotLetterWeights(alphabet, shares, multiplier);
}
}  // namespace

TEST(BotLetterWeights, CommonLettersScaleUpAndRareOnesDownByLevel) {
    struct Case {
        int level;
        int rare;
        int common;
        int atThreshold;
    };
    const Case cases[] = {
        {0, 10, 5000, 1666}, {1, 16, 3000, 1000}, {2, 50, 1000, 333}, {3, 166, 300, 100}, {4, 250, 200, 66},
    };
    for (const auto& c : cases) {
        const BotLetterWeights weights = thirtyLetters(bottest::kMultipliers[c.level]);
        EXPECT_EQ(weights.weight(u'а'), c.rare) << c.level;
        EXPECT_EQ(weights.weight(u'б'), c.common) << c.level;
        EXPECT_EQ(weights.weight(u'в'), c.atThreshold) << c.level;
    }
}

TEST(BotLetterWeights, BrokenOrMissingSharesWeighNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Letters d and e have no share at all: the statistics are shorter than the alphabet.
    const BotLetterWeights weights(u"abcde", {nan, inf, -4.0f}, 5.0f);
    for (const char16_t letter : std::u16string(u"abcdez1")) EXPECT_EQ(weights.weight(letter), 0) << char(letter);
    EXPECT_EQ(weights.shareOf(u'a'), 0.0f);
    EXPECT_EQ(weights.shareOf(u'z'), 0.0f);
}

TEST(BotLetterWeights, WeightedDrawWalksThePoolInCandidateOrder) {
    // Pool: index 0 twice, index 2 three times; index 1 weighs nothing.
    const std::vector<int> weights = {2, 0, 3};
    const int expected[] = {0, 0, 2, 2, 2};
    for (int draw = 0; draw < 5; ++draw) {
        ScriptedRandom random({draw});
        EXPECT_EQ(BotLetterWeights::weightedDraw(weights, random), expected[draw]) << draw;
        ASSERT_EQ(random.calls.size(), 1u);
        EXPECT_EQ(random.calls[0], std::make_pair(0, 5));
    }
}

TEST(BotLetterWeights, EmptyPoolDrawsUniformlyAndNothingDrawsNothing) {
    ScriptedRandom random({2});
    EXPECT_EQ(BotLetterWeights::weightedDraw({0, 0, 0, 0}, random), 2);
    EXPECT_EQ(random.calls.at(0), std::make_pair(0, 4));

    ScriptedRandom untouched;
    EXPECT_EQ(BotLetterWeights::weightedDraw({}, untouched), -1);
    EXPECT_TRUE(untouched.calls.empty());

    // Every share unusable: the letter is still one of the alphabet, drawn uniformly.
    const BotLetterWeights weights(u"xyz", {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, 1.0f);
    ScriptedRandom letterRandom({1});
    EXPECT_EQ(weights.chooseRandomLetterByLevel(letterRandom), u'y');
    EXPECT_EQ(letterRandom.calls.at(0), std::make_pair(0, 3));
}

TEST(BotLetterWeights, RandomLetterFollowsAlphabetOrderInThePool) {
    // Shares 60/40 over two letters at level 2 (multiplier 1): pool of 6000 'p' then 4000 'q'.
    const BotLetterWeights weights(u"pq", {60.0f, 40.0f}, 1.0f);
    struct Case {
        int draw;
        char16_t letter;
    };
    const Case cases[] = {{0, u'p'}, {5999, u'p'}, {6000, u'q'}, {9999, u'q'}};
    for (const auto& c : cases) {
        ScriptedRandom random({c.draw});
        EXPECT_EQ(weights.chooseRandomLetterByLevel(random), c.letter) << c.draw;
        EXPECT_EQ(random.calls.at(0), std::make_pair(0, 10000));
    }
}
