/*
 * Writes three small dictionary files to a temporary folder, loads them through GlobalVars, and
 * checks the bot data built from those globals. The roots, language, level and word lists are
 * process-wide, so they are put back or cleared at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "match/BotGameData.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace tallowmir;

TEST(BotGameData, TakesTheLoadedLanguageAndTheChosenLevel) {
    tests::TempFolder folder;
    std::filesystem::create_directories(folder / "Dictionaries");
    // The six words hold 24 letters, 4 of them 's': a share of about 16.7 % and a weight of about
    // 500 at level 3.
    const char* lists[] = {"cat\ntea\n", "cats\nteas\n", "stare\ntears\n"};
    for (int length = 3; length <= 5; ++length) {
        std::ofstream(folder / ("Dictionaries/dictionary_English_" + std::to_string(length) + ".txt"))
            << lists[length - 3];
    }
    const auto previousRoots = platform::engine::TextResources::roots();
    const auto previousLanguage = GlobalVars::languageChoosed;
    const int previousLevel = GlobalVars::AI_DifficultyChosed();
    platform::engine::TextResources::setRoots({folder.path()});
    tests::LogCapture quiet;
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    GlobalVars::loadDictionary();
    GlobalVars::setAI_DifficultyChosed(3);

    const auto data = BotGameData::fromGlobalVars();
    EXPECT_EQ(data->level(), 3);
    EXPECT_EQ(data->tables().words(5), (std::vector<std::u16string>{u"stare", u"tears"}));
    EXPECT_EQ(data->vowels(), u"aeiouy");
    // No list contains 'z', so the loop also covers a letter that never occurs.
    for (const char16_t letter : std::u16string(u"aestcz")) {
        EXPECT_FLOAT_EQ(data->weights().shareOf(letter),
                        GlobalVars::getPercentageOfLetterFrequencyInDictionary(letter));
    }
    // 's' is common in these lists (above 100/26 %), so level 3 scales it by 0.3.
    EXPECT_EQ(data->weights().weight(u's'),
              static_cast<int>(0.3f * GlobalVars::getPercentageOfLetterFrequencyInDictionary(u's') * 100.0f));
    // The checks above are EXPECT ones, which don't leave the test, so this clean-up also runs
    // after a failed comparison.
    platform::engine::TextResources::setRoots(previousRoots);
    GlobalVars::languageChoosed = previousLanguage;
    GlobalVars::setAI_DifficultyChosed(previousLevel);
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
}
