/*
 * Loads the three-, four- and five-letter word lists of the chosen language into their tables and
 * derives letter statistics from them. loadDictionary drives the work: it reads the lists, has
 * fillWordTable split them into words and then has countCharacters fill the count and share
 * arrays. Those arrays are indexed by a letter's position in the text getLanguageArray returns, so
 * a lookup is right only while the language is the one that was loaded. loadDictionaryDone is true
 * only after a complete load.
 */
#include <array>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

namespace {
constexpr const char* kDefaultCaseWarning = "<color=red>returned default case!!!</color>";

// The white space a word-list line may carry at its ends, a carriage return included.
bool isLineWhiteSpace(char16_t c) {
    return (c >= u'\t' && c <= u'\r') || c == u' ' || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' ||
           c == u'\u205F' || c == u'\u3000';
}

std::u16string_view trimLine(std::u16string_view line) {
    while (!line.empty() && isLineWhiteSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isLineWhiteSpace(line.back())) line.remove_suffix(1);
    return line;
}

}  // namespace

// Splits at line feeds and trims what is left, so "cat\r\ndog" gives the pieces "cat\r" and "dog"
// and the words "cat" and "dog". A word the table refuses is logged with the resource name and the
// rest of the list still loads.
void GlobalVars::fillWordTable(WordTable& table, std::u16string_view text, const std::string& resource) {
    if (!text.empty() && text.front() == u'\uFEFF') text.remove_prefix(1);  // a byte-order mark is no word
    while (!text.empty()) {
        const std::size_t end = text.find(u'\n');
        const std::u16string_view piece = text.substr(0, end);
        // Without a further line feed the rest becomes empty, which ends the loop after the last
        // line.
        text = end == std::u16string_view::npos ? std::u16string_view{} : text.substr(end + 1);
        if (piece.empty()) continue;
        const std::u16string_view word = trimLine(piece);
        if (!table.add(word))
            Log::warning("duplicate word \"" + platform::engine::toUtf8(word) + "\" in " + resource + ", skipped");
    }
}

// The order of the letters matters here: countCharacters and the frequency lookup both use a
// letter's position in this text as their index.
std::u16string_view GlobalVars::getLanguageArray() {
    switch (languageChoosed) {
        case LanguagesAvailable::Bulgarian: return Alphabet_BG;
        case LanguagesAvailable::English: return Alphabet_EN;
        default: Log::warning(kDefaultCaseWarning); return Alphabet_EN;
    }
}

std::u16string_view GlobalVars::getLanguageVowels() {
    switch (languageChoosed) {
        case LanguagesAvailable::Bulgarian: return Alphabet_Vowels_BG;
        case LanguagesAvailable::English: return Alphabet_Vowels_EN;
        default: Log::warning(kDefaultCaseWarning); return Alphabet_EN;
    }
}

std::u16string_view GlobalVars::getLanguageConsonants() {
    switch (languageChoosed) {
        case LanguagesAvailable::Bulgarian: return Alphabet_Consonants_BG;
        case LanguagesAvailable::English: return Alphabet_Consonants_EN;
        default: Log::warning(kDefaultCaseWarning); return Alphabet_EN;
    }
}

void GlobalVars::loadDictionary() {
    // Cleared first and set again only at the end, so a load that stops early leaves it false.
    loadDictionaryDone = false;
    WordTable* const tables[] = {&DictionaryWords_3, &DictionaryWords_4, &DictionaryWords_5};
    for (WordTable* table : tables) table->clear();

    const std::string prefix = "Dictionaries/dictionary_" + std::string(nameOf(languageChoosed)) + "_";
    std::array<std::string, 3> names;
    std::array<std::string, 3> texts;
    // All three texts are read before a table is filled, so one missing list leaves every table
    // empty rather than some filled. Index i stands for words of i + 3 letters: for English, index
    // 0 reads "Dictionaries/dictionary_English_3".
    for (int i = 0; i < 3; ++i) {
        names[i] = prefix + std::to_string(i + 3);
        std::optional<std::string> text = platform::engine::TextResources::load(names[i]);
        if (!text) {
            Log::error("no word list " + names[i]);
            return;
        }
        texts[i] = std::move(*text);
    }
    for (int i = 0; i < 3; ++i) fillWordTable(*tables[i], platform::engine::fromUtf8(texts[i]), names[i]);

    // Needs the filled tables, as it counts the letters of the words in them.
    countCharacters();
    const std::size_t total = DictionaryWords_3.size() + DictionaryWords_4.size() + DictionaryWords_5.size();
    Log::info("Dictionary loaded: " + std::to_string(total) + " words");
    loadDictionaryDone = true;
}

// Builds both arrays locally and moves them into the members at the end. Characters outside the
// alphabet are left out of the sum too, so the shares are of counted letters only: two of one
// letter and one of another give about 66.7 and 33.3.
void GlobalVars::countCharacters() {
    const std::u16string_view alphabet = getLanguageArray();
    std::vector<int> counts(alphabet.size(), 0);
    std::vector<float> percentages(alphabet.size(), 0.0f);
    for (const WordTable* table : {&DictionaryWords_3, &DictionaryWords_4, &DictionaryWords_5}) {
        for (const std::u16string& word : table->words()) {
            for (const char16_t c : word) {
                const std::size_t k = alphabet.find(c);
                if (k != std::u16string_view::npos) ++counts[k];
            }
        }
    }
    int sum = 0;
    for (const int count : counts) sum += count;
    // With no letter counted every share stays 0 rather than dividing by nothing.
    if (sum > 0)
        for (std::size_t k = 0; k < counts.size(); ++k)
            percentages[k] = static_cast<float>(counts[k]) / static_cast<float>(sum) * 100.0f;
    letterCountsArr = std::move(counts);
    letterPercentageArr = std::move(percentages);
}

// The result is a percentage from 0 to 100, not a fraction; a letter outside the current alphabet
// gives 0.
float GlobalVars::getPercentageOfLetterFrequencyInDictionary(char16_t letter) {
    const std::size_t k = getLanguageArray().find(letter);
    // The statistics may be absent, or belong to a shorter alphabet until the next load.
    if (k == std::u16string_view::npos || k >= letterPercentageArr.size()) return 0;
    return letterPercentageArr[k];
}

// Every length other than 3 and 4 gets the five-letter points; the word is not looked up in a
// table.
int GlobalVars::calculateScoreFromWord(std::u16string_view word) {
    switch (word.size()) {
        case 3: return word_3_letter_Points;
        case 4: return word_4_letter_Points;
        default: return word_5_letter_Points;
    }
}

}  // namespace tallowmir
