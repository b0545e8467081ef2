/*
 * Tests the word list editor, first through its static addWords function on bare tables and then
 * through the loaded scene with taps and typing. Words are sorted into tables of three, four and
 * five letters, and one position runs through the three tables as if they were a single list. A
 * submit adds to the tables in memory, fills the report and writes all three files in order of
 * length. The global tables, the stored preference and the files are checked separately, because
 * they can differ after a restart or a failed write.
 */
#include "startup/AddingWordsToDictionaryController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/TextEncoding.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {
namespace {

using Editor = AddingWordsToDictionaryController;

// Reads in binary, so the expected strings settle the exact line endings. A missing file reads as
// empty.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AddingWordsToDictionary, TypedWordsAreCheckedAndNewOnesAddedToTheTableOfTheirLength) {
    struct Case {
        const char16_t* typed;
        const char16_t* report;
        // Expected sizes of the three-, four- and five-letter tables after the call.
        std::size_t sizes[3];
        const char* about;
    };
    // Each report lists the refused words in typing order and ends with the three sizes. In the
    // first case котка goes to the five-letter table, 1 + 1 = 2, and куче and слон to the
    // four-letter one, 1 + 2 = 3. Words that are added get no line of their own.
    const Case cases[] = {
        {u"котка, куче;слон", u"3 буквени = 1\n4 буквени = 3\n5 буквени = 2\n", {1, 3, 2}, "all new: only the sizes"},
        {u"КОЗА\nкот\r\n", u"коза (има я в речника)\nкот (има я в речника)\n3 буквени = 1\n4 буквени = 1\n5 буквени = 1\n",
         {1, 1, 1}, "upper case is lowered before the look-up; line breaks separate"},
        {u"cat кoт", u"cat (не е на кирилица)\nкoт (не е на кирилица)\n3 буквени = 1\n4 буквени = 1\n5 буквени = 1\n",
         {1, 1, 1}, "Latin, and a Cyrillic word with a Latin o"},
        {u"да кошара ёж ябълка", u"да (неправилна дължина)\nкошара (неправилна дължина)\nёж (не е на кирилица)\nябълка (неправилна дължина)\n"
                                 u"3 буквени = 1\n4 буквени = 1\n5 буквени = 1\n",
         {1, 1, 1}, "two and six letters; ё is outside а-я"},
        {u" ,; \n", u"3 буквени = 1\n4 буквени = 1\n5 буквени = 1\n", {1, 1, 1}, "only separators"},
        {u"сок сок", u"сок (има я в речника)\n3 буквени = 2\n4 буквени = 1\n5 буквени = 1\n", {2, 1, 1},
         "a word typed twice is added once"},
    };
    for (const Case& c : cases) {
        // Every case starts from new tables with one word each, so sizes of 1, 1, 1 mean that
        // nothing was added.
        WordTable t3, t4, t5;
        t3.add(u"кот");
        t4.add(u"коза");
        t5.add(u"мечка");
        // Both sides are turned into UTF-8 so that a failure prints readable Cyrillic.
        EXPECT_EQ(platform::engine::toUtf8(Editor::addWords(c.typed, t3, t4, t5)), platform::engine::toUtf8(c.report)) << c.about;
        EXPECT_EQ(t3.size(), c.sizes[0]) << c.about;
        EXPECT_EQ(t4.size(), c.sizes[1]) << c.about;
        EXPECT_EQ(t5.size(), c.sizes[2]) << c.about;
    }
}

// The shipped editor scene over a private data folder, with the real preference store.
class AddingWordsToDictionaryControllerTest : public StartFlowFixture {
protected:
    void SetUp() override {
        // The base must run first, because the folder and the engine used below come from it. The
        // data path is set before a scene is opened, so the editor looks for its lists there.
        StartFlowFixture::SetUp();
        dataPath = folder.path() / "private";
        std::filesystem::create_directories(dataPath);
        platform::engine::Application::of(h.engine()).setPersistentDataPath(dataPath.string());
    }

    std::filesystem::path listFile(int letters) const { return dataPath / Editor::listFileName(letters); }

    // Replaces all three lists. Binary mode keeps the line endings exactly as the test gives them.
    void writeLists(const std::string& three, const std::string& four, const std::string& five) {
        std::ofstream(listFile(3), std::ios::binary) << three;
        std::ofstream(listFile(4), std::ios::binary) << four;
        std::ofstream(listFile(5), std::ios::binary) << five;
    }

    void open() {
        ASSERT_TRUE(h.loadScene("AddingWordsToDictionary"));
        // One frame runs before the editor is looked up and its text read.
        h.step();
        // Looked up on each open(), so a test that restarts does not go on with the earlier
        // pointer.
        editor = h.component<Editor>("WordListEditor");
        ASSERT_NE(editor, nullptr);
    }

    std::string shown() const { return pointer.textShownUtf8("Canvas/NextWord"); }
    std::string report() const { return pointer.textShownUtf8("Canvas/Report"); }

    std::filesystem::path dataPath;
    Editor* editor = nullptr;
};

// The five words have positions 0 to 4 across the tables: бор, лук, риба, котка, мечка. The stored
// number is one less than the position shown.
TEST_F(AddingWordsToDictionaryControllerTest, PagingWalksTheThreeTablesInOrderAndKeepsThePlaceBeforeTheLastShown) {
    writeLists("бор\nлук\n", "риба\n", "котка\nмечка\n");
    open();
    EXPECT_EQ(shown(), "бор") << "no stored place: the first word";

    const char* forward[] = {"лук", "риба", "котка", "мечка"};
    for (const char* word : forward) {
        pointer.tap("Canvas/NextButton");
        EXPECT_EQ(shown(), word);
    }
    EXPECT_EQ(report(), "");
    pointer.tap("Canvas/NextButton");
    EXPECT_EQ(shown(), "мечка");
    EXPECT_EQ(report(), "Думите свършиха!");
    EXPECT_EQ(editor->position(), 4) << "past the end keeps the last word's place";
    // -9 is only the fallback for a missing key, so it cannot be confused with a stored -1.
    EXPECT_EQ(preferences().getInt(Editor::kPositionKey, -9), 3);

    pointer.tap("Canvas/PreviousButton");
    EXPECT_EQ(shown(), "котка");
    EXPECT_EQ(preferences().getInt(Editor::kPositionKey, -9), 2);

    restart();
    open();
    // The last word shown was котка at position 3, stored as 2, and position 2 is риба.
    EXPECT_EQ(shown(), "риба") << "a restart shows the word before the last one shown";
    // Two taps are enough to go from 2 to 0; the other two must change nothing.
    for (int i = 0; i < 4; ++i) pointer.tap("Canvas/PreviousButton");
    EXPECT_EQ(shown(), "бор") << "paging back stops at the first word";
    EXPECT_EQ(editor->position(), 0);
    // Position 0 is stored as -1, which the next start has to take as the first word.
    EXPECT_EQ(preferences().getInt(Editor::kPositionKey, -9), -1);
    restart();
    open();
    EXPECT_EQ(shown(), "бор") << "a stored -1 shows the first word";
}

TEST_F(AddingWordsToDictionaryControllerTest, TypedWordsReachTheTablesAndAllThreeFilesWhole) {
    // The second list has a Windows line ending and an empty line, the third a duplicate; none of
    // these may survive into the rewritten files.
    writeLists("бор\n", "риба\r\n\n", "котка\nкотка\n");
    open();
    EXPECT_TRUE(h.log().contains("duplicate word \"котка\"")) << "the lists load as the game's word lists do";
    pointer.tap("Canvas/NewWords");
    pointer.type(u"мечка, куче;слон");
    // The first batch is sent from the keyboard, the second with the button, so both ways of
    // submitting are covered.
    pointer.submit();
    pointer.type(u"Бор Hello");
    pointer.tap("Canvas/SubmitButton");

    // The refused words come from the second batch alone, but the sizes include the first: риба,
    // куче and слон make 3.
    EXPECT_EQ(report(), "бор (има я в речника)\nhello (не е на кирилица)\n3 буквени = 1\n4 буквени = 3\n5 буквени = 2\n");
    EXPECT_EQ(readFile(listFile(3)), "бор\n");
    EXPECT_EQ(readFile(listFile(4)), "риба\nкуче\nслон\n");
    EXPECT_EQ(readFile(listFile(5)), "котка\nмечка\n");
    EXPECT_TRUE(GlobalVars::DictionaryWords_4.contains(u"слон"));
    EXPECT_TRUE(GlobalVars::loadDictionaryDone);
    for (const auto& entry : std::filesystem::directory_iterator(dataPath))
        EXPECT_EQ(entry.path().extension(), ".txt") << "no temporary file is left: " << entry.path();

    // From бор at position 0, three taps pass риба and куче and reach слон at 3.
    for (int i = 0; i < 3; ++i) pointer.tap("Canvas/NextButton");
    EXPECT_EQ(shown(), "слон") << "new words come last in their table";
}

TEST_F(AddingWordsToDictionaryControllerTest, WithoutListFilesTheBuiltInBulgarianListsLoadAndASubmitWritesThem) {
    // Another language is set beforehand, so finding Bulgarian after the load proves that the
    // editor switched it.
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    // A stored 2 would move the position if it were read; the check for 0 below shows that it is
    // not.
    preferences().setInt(Editor::kPositionKey, 2);
    open();
    EXPECT_TRUE(h.log().contains("no word list at"));
    EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian);
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.contains(u"котка"));
    EXPECT_EQ(shown(), "") << "no word until the first paging";
    EXPECT_EQ(editor->position(), 0) << "the stored place is not read";

    pointer.tap("Canvas/NextButton");
    // The position was 0 with nothing shown, so the first tap moves to 1, which is коза.
    EXPECT_EQ(shown(), "коза");
    // Nothing was typed, yet the submit still writes the three files, creating them from the
    // built-in lists.
    pointer.tap("Canvas/SubmitButton");
    EXPECT_EQ(report(), "3 буквени = 1\n4 буквени = 1\n5 буквени = 1\n");
    EXPECT_EQ(readFile(listFile(3)), "кот\n");
    EXPECT_EQ(readFile(listFile(4)), "коза\n");
    EXPECT_EQ(readFile(listFile(5)), "котка\n");
}

// The lists are written in the order three, four, five letters, so blocking the middle one shows
// both sides of a failure. The extra x makes the blocking folder non-empty, so it cannot be
// removed by a plain delete either.
TEST_F(AddingWordsToDictionaryControllerTest, AListThatCannotBeWrittenKeepsItsOldFileWholeAndStopsTheWriting) {
    writeLists("бор\n", "риба\n", "котка\n");
    open();
    // A folder where the 4-letter list's temporary file would go: that write fails.
    std::filesystem::create_directories(dataPath / (Editor::listFileName(4) + ".tmp") / "x");
    pointer.tap("Canvas/NewWords");
    pointer.type(u"лук куче мечка");
    pointer.tap("Canvas/SubmitButton");

    EXPECT_EQ(readFile(listFile(3)), "бор\nлук\n") << "written before the failure";
    // New content goes to the temporary name first, so a failure there leaves the real file
    // untouched.
    EXPECT_EQ(readFile(listFile(4)), "риба\n") << "the old list whole";
    EXPECT_EQ(readFile(listFile(5)), "котка\n") << "not reached";
    EXPECT_TRUE(h.log().contains("4-letter word list was not written"));
    // Words enter the tables before any file is written, so even the list that was not reached has
    // its word in memory.
    EXPECT_TRUE(GlobalVars::DictionaryWords_5.contains(u"мечка")) << "the tables keep the words for another try";
}

}  // namespace
}  // namespace tallowmir
