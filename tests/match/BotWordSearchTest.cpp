/*
 * Checks the two bot word searches, a plain scan and an index, against the same word tables and
 * against each other. The parameterised tests run once per search on a small hand-made set of
 * words, with ScriptedRandom supplying the draw and recording the bounds it was asked for. The
 * order of the candidates matters as much as their number, since one random draw picks a candidate
 * by its place in the list. The last test compares both searches on random tables and patterns,
 * giving each its own source with the same seed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/IndexedBotWordSearch.h"
#include "match/PlainBotWordSearch.h"
#include "platform/engine/SeededRandom.h"
#include "tests/match/BotTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace tallowmir;
using tallowmir::bottest::ScriptedRandom;

namespace {
// Turns the readable underscore into the zero character, which the searches take for an empty
// slot, so c_t becomes c, 0, t.
std::u16string pattern(const std::u16string& text) {
    std::u16string out = text;
    for (auto& c : out)
        if (c == u'_') c = u'\0';
    return out;
}

// One list per word length: three, four, then five letters. The order inside a list counts,
// because candidates are numbered by it.
BotWordTables fixtureTables() {
    return BotWordTables({u"cat", u"act", u"tat", u"cut", u"aha"}, {u"that", u"chat"}, {u"abcde"});
}

// Both searches, so that every rule is checked on the plain scan and on the index alike.
class BotWordSearchKinds : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<BotWordSearch> make(const BotWordTables& tables) {
        if (GetParam()) return std::make_unique<IndexedBotWordSearch>(tables);
        return std::make_unique<PlainBotWordSearch>(tables);
    }
};
}  // namespace

TEST_P(BotWordSearchKinds, CandidatesComeInPositionThenTableOrderWithRepeats) {
    const BotWordTables tables = fixtureTables();
    const auto search = make(tables);
    struct Case {
        const char16_t* pattern;
        char16_t forced;
        std::vector<std::u16string> candidates;
    };
    const Case cases[] = {
        {u"_a_", u't', {u"tat", u"cat", u"tat"}},  // t at 0 and at 2: tat twice
        {u"___", u'a', {u"act", u"aha", u"cat", u"tat", u"aha"}},
        {u"c__", 0, {u"cat", u"cut"}},
        {u"c_t", u'u', {u"cut"}},
        {u"___", 0, {}},     // an empty slot needs a letter to start from
        {u"cat", u'a', {}},  // nowhere to put the forced letter
        {u"_h_t", u'a', {u"that", u"chat"}},
        {u"ab_de", u'c', {u"abcde"}},
        {u"x__", 0, {}},
    };
    for (const auto& c : cases) {
        const std::u16string p = pattern(c.pattern);
        // A scripted draw of r must return candidate r, so running r over the list pins down both
        // order and repeats. For ___ with a, slot 0 gives act and aha, slot 1 gives cat and tat,
        // and slot 2 gives aha again, so a draw of 4 returns aha.
        for (std::size_t r = 0; r < c.candidates.size(); ++r) {
            ScriptedRandom random({static_cast<int>(r)});
            EXPECT_EQ(search->findWord(p, c.forced, random), c.candidates[r])
                << "case " << std::string(p.begin(), p.end());
            ASSERT_EQ(random.calls.size(), 1u);
            // The draw's upper bound is exclusive and equals the candidate count; a word counts
            // once for each slot where it fits.
            EXPECT_EQ(random.calls[0].second, static_cast<int>(c.candidates.size()));
        }
        if (c.candidates.empty()) {
            ScriptedRandom random;
            EXPECT_FALSE(search->findWord(p, c.forced, random).has_value());
            EXPECT_TRUE(random.calls.empty()) << "no candidate must not consume a draw";
        }
    }
}

TEST_P(BotWordSearchKinds, LengthsOutsideTheTablesFindNothing) {
    const BotWordTables tables = fixtureTables();
    const auto search = make(tables);
    ScriptedRandom random;
    // Two letters are fewer than the shortest table holds, six are more than the longest.
    EXPECT_FALSE(search->findWord(pattern(u"c_"), u'a', random));
    EXPECT_FALSE(search->findWord(pattern(u"c_____"), u'a', random));
    EXPECT_TRUE(random.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(PlainAndIndexed, BotWordSearchKinds, ::testing::Bool());

TEST(BotWordTables, KeepsOnlyWordsOfTheTablesOwnLength) {
    tests::LogCapture log;
    const BotWordTables tables({u"cat", u"cats", u"", u"at"}, {u"cats", u"cat"}, {u"stare", u"stares"});
    EXPECT_EQ(tables.words(3), std::vector<std::u16string>{u"cat"});
    EXPECT_EQ(tables.words(4), std::vector<std::u16string>{u"cats"});
    EXPECT_EQ(tables.words(5), std::vector<std::u16string>{u"stare"});
    // A length above five is answered with the five-letter table, although no six-letter word is
    // kept.
    EXPECT_EQ(tables.words(6), tables.words(5));
    // The first list loses three words (cats, the empty one and at), the second loses cat and the
    // third loses stares, which makes 5. The warning below matches the first list's 3, not this
    // sum.
    EXPECT_EQ(tables.droppedWords(), 5);
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "ignored 3 words"));
    EXPECT_FALSE(tables.contains(u"stares"));
    EXPECT_TRUE(tables.contains(u"cats"));

    // A stray long line never comes back from a search, whichever kind.
    const PlainBotWordSearch plain(tables);
    const IndexedBotWordSearch indexed(tables);
    ScriptedRandom a, b;
    EXPECT_EQ(plain.findWord(pattern(u"___"), u'c', a), u"cat");
    EXPECT_EQ(indexed.findWord(pattern(u"___"), u'c', b), u"cat");
    EXPECT_EQ(a.calls.at(0), std::make_pair(0, 1));
    EXPECT_EQ(b.calls.at(0), std::make_pair(0, 1));
}

TEST(IndexedBotWordSearch, MatchesThePlainScanAcrossBlockBoundaries) {
    // Over 64 words per table, so that counting and drawing cross several bit-set blocks.
    std::vector<std::u16string> three, four, five;
    platform::engine::SeededRandom maker(7);
    const std::u16string letters = u"abcdefgh";
    auto randomWord = [&](int length) {
        std::u16string word;
        for (int i = 0; i < length; ++i) word.push_back(letters[maker.range(0, 8)]);
        return word;
    };
    for (int i = 0; i < 300; ++i) {
        three.push_back(randomWord(3));
        four.push_back(randomWord(4));
        five.push_back(randomWord(5));
    }
    const BotWordTables tables(three, four, five);
    const PlainBotWordSearch plain(tables);
    const IndexedBotWordSearch indexed(tables);
    platform::engine::SeededRandom patterns(11);
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        const int length = patterns.range(3, 6);
        std::u16string p;
        // A slot is filled one time in three and is otherwise left empty. The upper bound of
        // range() is excluded, so the lengths run from 3 to 5.
        for (int k = 0; k < length; ++k) p.push_back(patterns.range(0, 3) == 0 ? letters[patterns.range(0, 8)] : 0);
        const char16_t forced = patterns.range(0, 2) == 0 ? 0 : letters[patterns.range(0, 9) % 8];
        // Equal seeds offer both searches the same numbers, so a different candidate count or
        // order can surface as a different word.
        platform::engine::SeededRandom a(static_cast<std::uint32_t>(i)), b(static_cast<std::uint32_t>(i));
        const auto expected = plain.findWord(p, forced, a);
        ASSERT_EQ(indexed.findWord(p, forced, b), expected) << "pattern " << i;
        // The same number of draws leaves both sources in step.
        EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
        found += expected.has_value();
    }
    // Rules out a run in which the two agree merely because neither finds anything.
    EXPECT_GT(found, 1000);
}
