/*
 * Finds a word that fits a partly filled row of three to five cells by scanning the whole table
 * for that length, and picks one of the matches at random. A pattern character of 0 is an empty
 * cell.
 */
#include "match/PlainBotWordSearch.h"

#include <vector>

namespace tallowmir {

namespace {
// Needs a word at least as long as the pattern, since only the pattern's length is checked.
bool fits(const std::u16string& word, const std::u16string& pattern) {
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] != 0 && pattern[k] != word[k]) return false;
    }
    return true;
}
}  // namespace

std::optional<std::u16string> PlainBotWordSearch::findWord(std::u16string_view pattern, char16_t forced,
                                                           platform::engine::Random& random) const {
    const int length = static_cast<int>(pattern.size());
    if (length < 3 || length > 5) return std::nullopt;
    const auto& table = tables.words(length);
    std::vector<const std::u16string*> candidates;
    if (forced != 0) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != 0) continue;
            std::u16string withForced(pattern);
            withForced[i] = forced;
            // A word is listed once per empty cell it fits: for _o_ with t forced, "tot" goes in
            // twice and "top" once, which doubles its chance.
            for (const auto& word : table) {
                if (fits(word, withForced)) candidates.push_back(&word);
            }
        }
    } else {
        const std::u16string copy(pattern);
        if (copy.find_first_not_of(u'\0') == std::u16string::npos) return std::nullopt;
        for (const auto& word : table) {
            if (fits(word, copy)) candidates.push_back(&word);
        }
    }
    if (candidates.empty()) return std::nullopt;
    return *candidates[static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())))];
}

}  // namespace tallowmir
