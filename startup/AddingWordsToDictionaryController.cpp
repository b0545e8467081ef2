/*
 * Pages through the words of three tables shared through GlobalVars, adds typed words to them and
 * writes them out as text files. At start the tables are filled from those files, or from the
 * built-in lists when a file cannot be read. One number addresses a word across the three tables
 * laid end to end, 3-letter words first. Submitted text changes the tables in memory, then each
 * list is written out whole, so the tables must be loaded before words are submitted, or the files
 * would lose their old words.
 */
#include "startup/AddingWordsToDictionaryController.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/ReplacedFile.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {

// A tab is not a separator: two words with a tab between them are taken as one and refused as not
// Cyrillic.
bool isSeparator(char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u';' || c == u','; }

// Only the 32 letters from U+0430 to U+044F (upper case too) count as Cyrillic here.
bool isCyrillicWord(std::u16string_view word) {
    // The loop alone would accept an empty word, as it has no letter to refuse.
    if (word.empty()) return false;
    for (const char16_t c : word)
        if (!((c >= u'\u0430' && c <= u'\u044F') || (c >= u'\u0410' && c <= u'\u042F'))) return false;
    return true;
}

// Nothing means the file could not be opened; an empty file gives an empty text and so counts as
// found.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::u16string sizeLine(const char16_t* label, std::size_t size) {
    return label + platform::engine::fromUtf8(std::to_string(size)) + u"\n";
}

}  // namespace

// Reading, writing and the source name given to fillWordTable share this name, so a list is read
// back from the file it was written to.
std::string AddingWordsToDictionaryController::listFileName(int letters) {
    return "dictionary_Bulgarian_" + std::to_string(letters) + ".txt";
}

// With "Дом, котка;abc" the words become дом, 3 letters, for tables[0], котка, 5 letters, for
// tables[2], and abc, which is only reported. A refused word does not stop the ones after it.
std::u16string AddingWordsToDictionaryController::addWords(std::u16string_view typed, WordTable& words3, WordTable& words4,
                                                           WordTable& words5) {
    std::u16string report;
    WordTable* const tables[] = {&words3, &words4, &words5};
    std::size_t at = 0;
    while (at < typed.size()) {
        if (isSeparator(typed[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < typed.size() && !isSeparator(typed[end])) ++end;
        const std::u16string word = platform::engine::toLower(typed.substr(at, end - at));
        at = end;
        // The alphabet is checked first, so a word wrong in both ways gets one remark. Past this
        // test one char16_t is one letter, so size() is the letter count that the length test and
        // the table index need.
        if (!isCyrillicWord(word)) {
            report += word + kNotCyrillic;
        } else if (word.size() < 3 || word.size() > 5) {
            report += word + kWrongLength;
        } else if (!tables[word.size() - 3]->add(word)) {
            // add gives false for a word the table already has, so a new word typed twice in one
            // text is added once and then reported.
            report += word + kAlreadyListed;
        }
    }
    report += sizeLine(u"3 буквени = ", words3.size());
    report += sizeLine(u"4 буквени = ", words4.size());
    report += sizeLine(u"5 буквени = ", words5.size());
    return report;
}

void AddingWordsToDictionaryController::start() {
    if (notEnteredInDicWords_txt) notEnteredInDicWords_txt->text.clear();
    if (nextWord_txt) nextWord_txt->text.clear();
    // With the built-in lists the stored place is not read and no word is shown.
    if (!loadDictionaries()) return;
    platform::storage::PreferenceStore* preferences = GlobalVars::saveServices.preferences;
    currentWordNum = preferences ? preferences->getInt(kPositionKey, 0) : 0;
    showLastWord();
}

std::string AddingWordsToDictionaryController::listPath(int letters) {
    return platform::engine::Application::of(engine()).persistentDataPath() + listFileName(letters);
}

// All three texts are read before a table is touched, so a missing file never leaves words from
// files mixed with built-in ones.
bool AddingWordsToDictionaryController::loadDictionaries() {
    std::optional<std::string> texts[3];
    bool found = !platform::engine::Application::of(engine()).persistentDataPath().empty();
    for (int i = 0; found && i < 3; ++i) {
        texts[i] = readWhole(listPath(i + 3));
        if (!texts[i]) {
            Log::error("no word list at " + listPath(i + 3) + "; the built-in Bulgarian lists are shown");
            found = false;
        }
    }
    if (!found) {
        // loadDictionary fills the tables for the chosen language, so the language has to be set
        // first; the earlier choice is overwritten.
        GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
        GlobalVars::loadDictionary();
        return false;
    }
    loadTheDict(platform::engine::fromUtf8(*texts[0]), platform::engine::fromUtf8(*texts[1]),
                platform::engine::fromUtf8(*texts[2]));
    return true;
}

void AddingWordsToDictionaryController::loadTheDict(std::u16string_view text3, std::u16string_view text4,
                                                    std::u16string_view text5) {
    // fillWordTable adds to what a table holds, so each is cleared first, and the flag stays false
    // while the tables are partly filled.
    GlobalVars::loadDictionaryDone = false;
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
    GlobalVars::fillWordTable(GlobalVars::DictionaryWords_3, text3, listFileName(3));
    GlobalVars::fillWordTable(GlobalVars::DictionaryWords_4, text4, listFileName(4));
    GlobalVars::fillWordTable(GlobalVars::DictionaryWords_5, text5, listFileName(5));
    GlobalVars::loadDictionaryDone = true;
}

void AddingWordsToDictionaryController::showLastWord() {
    // showNextWord stores one less than the place it reached, so the place read at start can be
    // -1.
    if (currentWordNum < 0) currentWordNum = 0;
    const auto a = static_cast<int>(GlobalVars::DictionaryWords_3.size());
    const auto b = static_cast<int>(GlobalVars::DictionaryWords_4.size());
    const auto c = static_cast<int>(GlobalVars::DictionaryWords_5.size());
    const int p = currentWordNum;
    const std::u16string* word = nullptr;
    // With 10, 20 and 30 words, place 35 fails the first two tests and becomes 35 - 10 - 20 = 5,
    // the sixth 5-letter word.
    if (p < a) word = &GlobalVars::DictionaryWords_3.words()[p];
    else if (p - a < b) word = &GlobalVars::DictionaryWords_4.words()[p - a];
    else if (p - a - b < c) word = &GlobalVars::DictionaryWords_5.words()[p - a - b];
    if (word) {
        if (nextWord_txt) nextWord_txt->text = *word;
        return;
    }
    // After one step past the end, such as 60 with those counts, the place returns to 59, the last
    // word, which is still on screen.
    --currentWordNum;
    appendReport(kWordsRanOut);
}

void AddingWordsToDictionaryController::showNextWord(bool isNext) {
    currentWordNum += isNext ? 1 : -1;
    if (currentWordNum < 0) currentWordNum = 0;
    showLastWord();
    if (platform::storage::PreferenceStore* preferences = GlobalVars::saveServices.preferences)
        preferences->setInt(kPositionKey, currentWordNum - 1);
    else Log::warning("no preference store: the reviewed word's place is not kept");
}

void AddingWordsToDictionaryController::submitNewWords() {
    // appendReport adds to the field, so without this the new report would follow the previous
    // one.
    if (notEnteredInDicWords_txt) notEnteredInDicWords_txt->text.clear();
    const std::u16string typed = newWordsInput ? newWordsInput->text() : std::u16string();
    appendReport(addWords(typed, GlobalVars::DictionaryWords_3, GlobalVars::DictionaryWords_4, GlobalVars::DictionaryWords_5));
    // The files are rewritten even when no typed word was accepted.
    WriteToFile();
}

void AddingWordsToDictionaryController::WriteToFile() {
    // A list that cannot be written stops the writing there; the lists before it keep their new content.
    if (!writeDict_3_toFile()) return;
    if (!writeDict_4_toFile()) return;
    writeDict_5_toFile();
}

bool AddingWordsToDictionaryController::writeDict_3_toFile() { return writeDict(3, GlobalVars::DictionaryWords_3); }
bool AddingWordsToDictionaryController::writeDict_4_toFile() { return writeDict(4, GlobalVars::DictionaryWords_4); }
bool AddingWordsToDictionaryController::writeDict_5_toFile() { return writeDict(5, GlobalVars::DictionaryWords_5); }

bool AddingWordsToDictionaryController::writeDict(int letters, const WordTable& table) {
    // With an empty folder listPath would give a bare file name, which would be written relative
    // to the working directory.
    if (platform::engine::Application::of(engine()).persistentDataPath().empty()) {
        Log::error("no data folder: the word lists are not written");
        return false;
    }
    std::string text;
    // A line feed follows each word, the form fillWordTable splits; the empty piece after the last
    // one is dropped there.
    for (const std::u16string& word : table.words()) text += platform::engine::toUtf8(word) + "\n";
    if (!platform::storage::ReplacedFile::write(listPath(letters), text)) {
        Log::error("the " + std::to_string(letters) + "-letter word list was not written; the file keeps its old words");
        return false;
    }
    return true;
}

void AddingWordsToDictionaryController::appendReport(std::u16string_view text) {
    if (notEnteredInDicWords_txt) notEnteredInDicWords_txt->text += text;
}

void AddingWordsToDictionaryController::registerType(platform::engine::ComponentRegistry& registry) {
    // The names are strings, so renaming a member in C++ does not change the name it is registered
    // under.
    registry.add<AddingWordsToDictionaryController>("AddingWordsToDictionaryController")
        .field("newWordsInput", &AddingWordsToDictionaryController::newWordsInput)
        .field("notEnteredInDicWords_txt", &AddingWordsToDictionaryController::notEnteredInDicWords_txt)
        .field("nextWord_txt", &AddingWordsToDictionaryController::nextWord_txt)
        .method("showNextWord", &AddingWordsToDictionaryController::showNextWord)
        .method("submitNewWords", &AddingWordsToDictionaryController::submitNewWords);
}

}  // namespace tallowmir
