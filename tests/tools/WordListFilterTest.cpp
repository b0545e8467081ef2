/*
 * Checks how a text with one word per line is sorted into lists of three, four and five letters
 * for a given alphabet, and how such a list is written back as text. Each selection test hands a
 * whole source string to selectWords and compares complete lists, so a missing word, an extra word
 * and a wrong order all fail.
 */
#include <gtest/gtest.h>

#include "startup/Alphabets.h"
#include "tools/wordlists/WordListFilter.h"

namespace tallowmir::tools {
namespace {

using Words = std::vector<std::u16string>;

TEST(WordListFilter, KeepsLowerCaseWordsOfThreeToFiveAlphabetLettersInSourceOrder) {
    struct Case {
        const char* what;
        std::string source;
        Words three, four, five;
    };
    const Case cases[] = {
        {"lengths sorted into their lists, order kept", "zoo\ncat\nbird\nabout\nox\nelephant\n",
         {u"zoo", u"cat"}, {u"bird"}, {u"about"}},
        {"capitalised names drop out", "Abe\nabe\nAmy's\nPARIS\n", {u"abe"}, {}, {}},
        {"apostrophes, hyphens and digits drop out", "cat's\nre-do\nab1\nx y\n", {}, {}, {}},
        {"letters with accents drop out", "café\nnaïve\ncafe\n", {}, {u"cafe"}, {}},
        {"duplicates once, at their first place", "cat\ndog\ncat\ndog\nant\n", {u"cat", u"dog", u"ant"}, {}, {}},
        {"carriage returns and a missing last line feed", "cat\r\nbird\r\nabout", {u"cat"}, {u"bird"}, {u"about"}},
        {"blank lines", "\n\ncat\n\n", {u"cat"}, {}, {}},
        {"white space is not trimmed into a word", " cat\ncat \n", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const SelectedWords words = selectWords(c.source, Alphabets::english);
        EXPECT_EQ(words.ofLength(3), c.three) << c.what;
        EXPECT_EQ(words.ofLength(4), c.four) << c.what;
        EXPECT_EQ(words.ofLength(5), c.five) << c.what;
    }
}

TEST(WordListFilter, BulgarianKeepsOnlyTheThirtyLettersOfItsAlphabet) {
    // ы and э are Russian, not Bulgarian; Latin look-alikes (a Latin "o" in "кoт") are not Cyrillic.
    const std::string source = "кот\nСофия\nмама\nбыт\nэхо\nкoт\nъгъл\nящерь\nюнак\n";
    // София drops out for its capital; быт, эхо and the mixed кoт each hold one letter from
    // outside the alphabet.
    const SelectedWords words = selectWords(source, Alphabets::bulgarian);
    EXPECT_EQ(words.ofLength(3), (Words{u"кот"}));
    EXPECT_EQ(words.ofLength(4), (Words{u"мама", u"ъгъл", u"юнак"}));
    EXPECT_EQ(words.ofLength(5), (Words{u"ящерь"}));
}

TEST(WordListFilter, MalformedUtf8NeverBecomesAWord) {
    // A stray byte, then a two-byte and a three-byte sequence cut short by the line feed. The
    // broken sequence must not swallow that line feed, or dog would be joined to the line before
    // it.
    const std::string source = "ca\xFF\nc\xC3\nca\xE2\x82\ndog\n";
    const SelectedWords words = selectWords(source, Alphabets::english);
    EXPECT_EQ(words.ofLength(3), (Words{u"dog"}));
}

TEST(WordListFilter, ListTextIsOneWordPerLine) {
    // Each Cyrillic letter takes two bytes in UTF-8. The last word ends in a line feed too.
    EXPECT_EQ(wordListText({u"кот", u"cat"}), "\xD0\xBA\xD0\xBE\xD1\x82\ncat\n");
    EXPECT_EQ(wordListText({}), "");
}

}  // namespace
}  // namespace tallowmir::tools
