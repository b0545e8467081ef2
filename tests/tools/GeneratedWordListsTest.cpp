/*
 * Checks the generated word lists twice: first as plain files, word by word, then through the
 * game's own loading into GlobalVars. The first test reads the files directly, so a bad list shows
 * up there whatever the loader does with it. The second works on static state that outlives it, so
 * the order of its steps matters: resource roots, language, load, then the look-ups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <unordered_set>

#include "platform/engine/TextEncoding.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"

namespace tallowmir {
namespace {

namespace fs = std::filesystem;

// Splits at '\n' only: a line end after the last word adds no entry, but a blank line becomes an
// empty word and a '\r' stays part of its word, and both then fail the checks below.
std::vector<std::u16string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::u16string> lines;
    std::istringstream stream(text.str());
    for (std::string line; std::getline(stream, line);) lines.push_back(platform::engine::fromUtf8(line));
    return lines;
}

// The lists the build writes from the system word lists follow the game's rules.
TEST(GeneratedWordLists, EveryListHoldsDistinctWordsOfItsLengthAndAlphabet) {
    const fs::path folder = fs::path(TALLOWMIR_GENERATED_RESOURCES_DIR) / "Dictionaries";
    const std::pair<const char*, std::u16string_view> languages[] = {{"English", Alphabets::english},
                                                                     {"Bulgarian", Alphabets::bulgarian}};
    for (const auto& [language, alphabet] : languages) {
        // Two languages and three lengths make six files, from dictionary_English_3.txt to
        // dictionary_Bulgarian_5.txt.
        for (int length = 3; length <= 5; ++length) {
            const fs::path file = folder / ("dictionary_" + std::string(language) + "_" + std::to_string(length) + ".txt");
            ASSERT_TRUE(fs::exists(file)) << file;
            const std::vector<std::u16string> words = readLines(file);
            EXPECT_GT(words.size(), 500u) << file;
            std::unordered_set<std::u16string> seen;
            for (const std::u16string& word : words) {
                // The length is counted after decoding, in UTF-16 units. A Cyrillic letter takes
                // two bytes in UTF-8 but one unit here, so "дом" is 6 bytes in the file and 3
                // long.
                EXPECT_EQ(word.size(), static_cast<std::size_t>(length)) << platform::engine::toUtf8(word);
                for (const char16_t c : word)
                    EXPECT_NE(alphabet.find(c), std::u16string_view::npos) << platform::engine::toUtf8(word);
                // insert reports false for a word already in the set; `seen` starts empty for each
                // file, so only repeats within one list count.
                EXPECT_TRUE(seen.insert(word).second) << "duplicate " << platform::engine::toUtf8(word);
            }
        }
    }
}

TEST(GeneratedWordLists, GameLoadsThemAsItsTextResources) {
    // The roots must be in place before the first load, which finds its lists through them.
    platform::engine::TextResources::setRoots(platform::engine::TextResources::defaultRoots());
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    GlobalVars::loadDictionary();
    ASSERT_TRUE(GlobalVars::loadDictionaryDone);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"cat"));
    EXPECT_TRUE(GlobalVars::DictionaryWords_4.contains(u"word"));
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.contains(u"heart"));
    EXPECT_FALSE(GlobalVars::DictionaryWords_3.contains(u"abe"));  // only "Abe" is listed

    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::loadDictionary();
    ASSERT_TRUE(GlobalVars::loadDictionaryDone);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"дом"));
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.contains(u"книга"));
    const std::vector<float>& shares = GlobalVars::letterPercentages();
    // One share for each of the 30 letters of the Bulgarian alphabet. This is an ASSERT because
    // the sum below means little for a list of another size.
    ASSERT_EQ(shares.size(), 30u);
    // Adding 30 floats rounds a little at each step, hence the tolerance.
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0f), 100.0f, 1e-3f);
    // The language is global, so it is set back for tests that run later in this process. The
    // words loaded last stay the Bulgarian ones until the next loadDictionary call.
    GlobalVars::languageChoosed = LanguagesAvailable::English;
}

}  // namespace
}  // namespace tallowmir
