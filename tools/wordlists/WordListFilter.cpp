/*
 * Cuts a decoded word list into lines, keeps the words that fit the length and alphabet rules, and
 * turns a finished group back into UTF-8 text.
 */
#include "tools/wordlists/WordListFilter.h"

#include <unordered_set>

#include "platform/engine/TextEncoding.h"

namespace tallowmir::tools {

namespace {
bool allInAlphabet(std::u16string_view word, std::u16string_view alphabet) {
    for (const char16_t c : word)
        if (alphabet.find(c) == std::u16string_view::npos) return false;
    return true;
}
}  // namespace

SelectedWords selectWords(std::string_view sourceUtf8, std::u16string_view alphabet) {
    SelectedWords selected;
    std::unordered_set<std::u16string> seen;
    // Must outlive the loop, since rest and word are views into it.
    const std::u16string source = platform::engine::fromUtf8(sourceUtf8);
    std::u16string_view rest(source);
    while (!rest.empty()) {
        const std::size_t end = rest.find(u'\n');
        // On a last line without a line feed end is npos, and substr then takes all that remains.
        std::u16string_view word = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view{} : rest.substr(end + 1);
        // Removed before the length test, or a CRLF file would count one letter too many.
        if (!word.empty() && word.back() == u'\r') word.remove_suffix(1);
        if (word.size() < 3 || word.size() > 5 || !allInAlphabet(word, alphabet)) continue;
        // emplace reports false for a word already seen.
        if (!seen.emplace(word).second) continue;
        selected.byLength[word.size() - 3].emplace_back(word);
    }
    return selected;
}

std::string wordListText(const std::vector<std::u16string>& words) {
    std::string text;
    for (const std::u16string& word : words) text += platform::engine::toUtf8(word) + "\n";
    return text;
}

}  // namespace tallowmir::tools
