/*
 * Checks how word lists become the three word tables in GlobalVars, and what is derived from them:
 * look-ups, letter shares and alphabets. A test writes list files for the lengths 3, 4 and 5,
 * chooses a language if it is not English, calls loadDictionary() and inspects the tables, the
 * done flag or the log. Tables, language and resource roots are static, so the fixture puts them
 * back after each test. Word scores need no lists and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <unistd.h>

#include "platform/engine/TextEncoding.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"
#include "tests/support/LogCapture.h"

namespace tallowmir {
namespace {

namespace fs = std::filesystem;
using platform::engine::LogLevel;
using platform::engine::TextResources;

// Word lists of our own in a temporary resource folder, with the game state put back afterwards.
class Dictionary : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the static counter does
    // the same for the tests within one process.
    void SetUp() override {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("tallowmir-dictionary-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(root / "Dictionaries");
        previousRoots = TextResources::roots();
        // The temporary folder becomes the one and only root, so a list that a test does not write
        // is really missing.
        TextResources::setRoots({root});
    }

    void TearDown() override {
        TextResources::setRoots(previousRoots);
        GlobalVars::languageChoosed = LanguagesAvailable::English;
        for (WordTable* table : {&GlobalVars::DictionaryWords_3, &GlobalVars::DictionaryWords_4,
                                 &GlobalVars::DictionaryWords_5})
            table->clear();
        GlobalVars::loadDictionaryDone = false;
        fs::remove_all(root);
    }

    // Binary mode keeps carriage returns and the byte-order mark exactly as given on every
    // platform. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before a load reads it. Writing the same list again replaces its content.
    void writeList(const std::string& language, int length, const std::string& content) {
        std::ofstream(root / "Dictionaries" / ("dictionary_" + language + "_" + std::to_string(length) + ".txt"),
                      std::ios::binary)
            << content;
    }

    void writeLists(const std::string& language, const std::string& three, const std::string& four,
                    const std::string& five) {
        writeList(language, 3, three);
        writeList(language, 4, four);
        writeList(language, 5, five);
    }

    static std::vector<std::u16string> words3() { return GlobalVars::DictionaryWords_3.words(); }

    fs::path root;
    std::vector<fs::path> previousRoots;
};

TEST_F(Dictionary, LinesAreSplitTrimmedAndKeptInListOrder) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::u16string> words;
    };
    // An empty line is dropped before trimming, but a line of white space is trimmed to the empty
    // word and kept; the second and third such lines are then duplicates, so it appears once. The
    // byte-order mark is a literal of its own because the c and a of cat are hex digits and would
    // extend the last escape.
    const Case cases[] = {
        {"line feeds", "cat\ndog\nant\n", {u"cat", u"dog", u"ant"}},
        {"carriage returns too", "cat\r\ndog\r\nant\r\n", {u"cat", u"dog", u"ant"}},
        {"no final line feed", "cat\ndog\nant", {u"cat", u"dog", u"ant"}},
        {"empty lines add nothing", "\n\ncat\n\n\ndog\n", {u"cat", u"dog"}},
        {"white space at both ends", "  cat\t\n dog \r\n", {u"cat", u"dog"}},
        {"a white-space line is the empty word, once", "cat\n \n\r\n\t\ndog\n", {u"cat", u"", u"dog"}},
        {"a byte-order mark is not part of the first word", "\xEF\xBB\xBF" "cat\ndog\n", {u"cat", u"dog"}},
        {"lines of other lengths are trusted", "cat\nelephant\nox\n", {u"cat", u"elephant", u"ox"}},
    };
    for (const Case& c : cases) {
        writeLists("English", c.list, "cats\n", "cater\n");
        GlobalVars::loadDictionary();
        EXPECT_TRUE(GlobalVars::loadDictionaryDone) << c.what;
        EXPECT_EQ(words3(), c.words) << c.what;
        for (const std::u16string& word : c.words) EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(word)) << c.what;
    }
}

TEST_F(Dictionary, DuplicatesAreStoredOnceWithAWarning) {
    writeLists("English", "cat\ndog\ncat\r\nant\n", "cats\n", "cater\n");
    tests::LogCapture log;
    GlobalVars::loadDictionary();
    EXPECT_EQ(words3(), (std::vector<std::u16string>{u"cat", u"dog", u"ant"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "duplicate word \"cat\""));
    EXPECT_TRUE(GlobalVars::loadDictionaryDone);
    // Three different words of length 3 plus one each of lengths 4 and 5; the repeated cat is not
    // counted.
    EXPECT_TRUE(log.contains(LogLevel::Info, "5 words"));
}

// The tables are refilled in place, so a pointer taken before the reload stays valid and sees the
// new words, with the old ones gone.
TEST_F(Dictionary, ReloadingRefillsTheSameTables) {
    writeLists("English", "cat\n", "cats\n", "cater\n");
    GlobalVars::loadDictionary();
    const WordTable* const held = &GlobalVars::DictionaryWords_3;  // the bot keeps references like this
    writeLists("English", "dog\nant\n", "dogs\n", "doggy\n");
    GlobalVars::loadDictionary();
    EXPECT_EQ(held->words(), (std::vector<std::u16string>{u"dog", u"ant"}));
    EXPECT_FALSE(held->contains(u"cat"));
}

TEST_F(Dictionary, LookUpIsExactAndCaseSensitive) {
    writeLists("English", "cat\n", "cats\n", "cater\n");
    GlobalVars::loadDictionary();
    // White space is trimmed when a list is loaded but not when a word is looked up, so "cat " is
    // absent. cats is absent too, as it belongs to the table for length 4.
    for (const char16_t* absent : {u"Cat", u"CAT", u"ca", u"cat ", u"cats"})
        EXPECT_FALSE(GlobalVars::DictionaryWords_3.contains(absent)) << platform::engine::toUtf8(absent);
    EXPECT_TRUE(GlobalVars::DictionaryWords_4.contains(u"cats"));
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.contains(u"cater"));
}

// For a language without a case of its own, all three letter getters return the full English
// alphabet. The failed load empties the tables, so no English words remain under German, but it
// leaves the letter statistics as they were.
TEST_F(Dictionary, LanguageWithoutListsFallsBackToEnglishLettersAndLoadsNothing) {
    writeLists("English", "cat\n", "cats\n", "cater\n");
    GlobalVars::loadDictionary();
    // A copy, since a reference would only compare the statistics with themselves after the second
    // load.
    const std::vector<float> statistics = GlobalVars::letterPercentages();

    GlobalVars::languageChoosed = LanguagesAvailable::German;
    tests::LogCapture log;
    EXPECT_EQ(GlobalVars::getLanguageArray(), Alphabets::english);
    EXPECT_EQ(GlobalVars::getLanguageVowels(), Alphabets::english);
    EXPECT_EQ(GlobalVars::getLanguageConsonants(), Alphabets::english);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "<color=red>returned default case!!!</color>"));

    GlobalVars::loadDictionary();
    EXPECT_FALSE(GlobalVars::loadDictionaryDone);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.empty());
    EXPECT_TRUE(GlobalVars::DictionaryWords_4.empty());
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "dictionary_German_3"));
    EXPECT_EQ(GlobalVars::letterPercentages(), statistics);
}

// The list for length 3 exists, yet its table stays empty: a load needs the lists of all three
// lengths.
TEST_F(Dictionary, AMissingListOfOneLengthLoadsNoneOfThem) {
    writeList("English", 3, "cat\n");
    writeList("English", 5, "cater\n");
    tests::LogCapture log;
    GlobalVars::loadDictionary();
    EXPECT_FALSE(GlobalVars::loadDictionaryDone);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "dictionary_English_4"));
}

TEST_F(Dictionary, AlphabetsFollowTheLanguage) {
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    EXPECT_EQ(GlobalVars::getLanguageArray().size(), 30u);
    EXPECT_EQ(GlobalVars::getLanguageVowels(), u"аеиоуъюя");
    EXPECT_EQ(GlobalVars::getLanguageConsonants(), u"бвгджзйклмнпрстфцшщьхч");
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    EXPECT_EQ(GlobalVars::getLanguageArray(), u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(GlobalVars::getLanguageVowels(), u"aeiouy");
    EXPECT_EQ(GlobalVars::getLanguageConsonants(), u"bcdfghjklmnpqrstvwxz");

    // Vowels and consonants share nothing and together make up the alphabet.
    for (const LanguagesAvailable language : {LanguagesAvailable::English, LanguagesAvailable::Bulgarian}) {
        GlobalVars::languageChoosed = language;
        std::u16string joined(GlobalVars::getLanguageVowels());
        joined += GlobalVars::getLanguageConsonants();
        std::u16string alphabet(GlobalVars::getLanguageArray());
        // The consonants are not listed in alphabet order, so both sides are sorted first.
        // Equality then also rules out a letter that is missing or listed twice: 6 + 20 = 26 for
        // English, 8 + 22 = 30 for Bulgarian.
        std::sort(joined.begin(), joined.end());
        std::sort(alphabet.begin(), alphabet.end());
        EXPECT_EQ(joined, alphabet) << static_cast<int>(language);
    }
}

TEST_F(Dictionary, LetterSharesCountEveryLetterOfTheThreeTables) {
    // 13 letters of the alphabet: a 3, t 3, c 2, o 2, s 1, e 1, r 1; the digit and the capital are not counted.
    writeLists("English", "cat\nto1\n", "cats\n", "eaTro\n");
    GlobalVars::loadDictionary();
    struct Case {
        char16_t letter;
        float share;
    };
    // A share is 100 times the letter's count divided by the 13 counted letters, so a gets 300 /
    // 13, about 23.08. Characters outside the alphabet get 0.
    const Case cases[] = {
        {u'a', 300.0f / 13}, {u't', 300.0f / 13}, {u'c', 200.0f / 13}, {u'o', 200.0f / 13},
        {u's', 100.0f / 13}, {u'z', 0.0f},       {u'1', 0.0f},        {u'T', 0.0f},
        {u'я', 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GlobalVars::getPercentageOfLetterFrequencyInDictionary(c.letter), c.share)
            << platform::engine::toUtf8(std::u16string(1, c.letter));
    EXPECT_EQ(GlobalVars::letterCounts()[0], 3);  // 'a'
}

TEST_F(Dictionary, SwitchingToBulgarianRecountsThirtySharesMakingAHundred) {
    writeLists("English", "cat\n", "cats\n", "cater\n");
    writeLists("Bulgarian", "кот\nям\n", "мама\nъгъл\n", "щъркь\nюнаци\n");
    GlobalVars::loadDictionary();
    ASSERT_EQ(GlobalVars::letterPercentages().size(), 26u);

    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::loadDictionary();
    const std::vector<float>& shares = GlobalVars::letterPercentages();
    ASSERT_EQ(shares.size(), 30u);
    // Thirty rounded floats are added up, so the sum is compared with a tolerance.
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0f), 100.0f, 1e-3f);
    EXPECT_GT(GlobalVars::getPercentageOfLetterFrequencyInDictionary(u'я'), 0.0f);
    EXPECT_EQ(GlobalVars::getPercentageOfLetterFrequencyInDictionary(u'a'), 0.0f);  // Latin a
}

TEST_F(Dictionary, SharesAreZeroWhenStatisticsDoNotCoverTheLetter) {
    writeLists("English", "cat\n", "cats\n", "cater\n");
    GlobalVars::loadDictionary();
    // A language written without a reload: the English statistics are shorter than the Bulgarian alphabet.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    EXPECT_EQ(GlobalVars::getPercentageOfLetterFrequencyInDictionary(u'я'), 0.0f);  // index 29 of 26

    // Tables without a single letter of the alphabet give no share at all, not a division by zero.
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    // No character here is in the alphabet, so the total to divide by is 0.
    writeLists("English", "123\n", "4567\n", "!?!?!\n");
    GlobalVars::loadDictionary();
    for (const float share : GlobalVars::letterPercentages()) EXPECT_EQ(share, 0.0f);
    EXPECT_EQ(GlobalVars::getPercentageOfLetterFrequencyInDictionary(u'a'), 0.0f);
}

TEST(WordScore, PointsFollowTheWordLength) {
    // Lengths 3, 4 and 5 give 3, 5 and 10 points; other lengths, the empty word included, give 10
    // as well. Length is counted in UTF-16 units, so кот scores as three letters although it takes
    // six bytes in UTF-8.
    const std::pair<std::u16string, int> cases[] = {
        {u"cat", 3}, {u"cats", 5}, {u"cater", 10}, {u"at", 10}, {u"caters", 10}, {u"", 10}, {u"кот", 3},
    };
    for (const auto& [word, points] : cases)
        EXPECT_EQ(GlobalVars::calculateScoreFromWord(word), points) << platform::engine::toUtf8(word);
}

}  // namespace
}  // namespace tallowmir
