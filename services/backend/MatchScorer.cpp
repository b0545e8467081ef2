/*
 * Picks a language from the letters on the board, loads its three word lists the first time that
 * language is met, then lower-cases the rows, builds a board and asks it for its points. Loaded
 * lists stay in the map under the language name, so later calls go straight to scoring. One mutex
 * covers both loading and scoring, so calls that reach it run one at a time.
 */
#include "services/backend/MatchScorer.h"

#include <optional>

#include "match/Board.h"
#include "platform/engine/TextEncoding.h"
#include "platform/engine/TextResources.h"
#include "services/http/ServiceLog.h"
#include "startup/Alphabets.h"
#include "startup/GlobalVars.h"
#include "startup/WordTable.h"

namespace services::backend {

struct MatchScorer::Language {
    tallowmir::WordTable words[3];
    bool loaded = false;
};

MatchScorer::MatchScorer() = default;
MatchScorer::~MatchScorer() = default;

int MatchScorer::score(const std::vector<std::u16string>& rows) {
    bool cyrillic = false;
    for (const auto& row : rows)
        for (const char16_t c : row) cyrillic = cyrillic || (c >= u'\u0400' && c <= u'\u04FF');
    // One Cyrillic character anywhere is enough to choose Bulgarian; a board without any, even an
    // empty one, counts as English.
    const std::string name = cyrillic ? "Bulgarian" : "English";
    const std::u16string_view alphabet = cyrillic ? tallowmir::Alphabets::bulgarian : tallowmir::Alphabets::english;
    std::lock_guard lock(mutex);
    auto& language = languages[name];
    // The entry stays in the map even when a list fails to load, so later calls for that language
    // return -1 without trying again.
    if (!language) {
        language = std::make_unique<Language>();
        language->loaded = true;
        for (int i = 0; i < 3; ++i) {
            // The suffix runs from 3 to 5: for i = 0 in English the name is
            // Dictionaries/dictionary_English_3.
            const std::string list = "Dictionaries/dictionary_" + name + "_" + std::to_string(i + 3);
            const std::optional<std::string> text = platform::engine::TextResources::load(list);
            if (!text) {
                services::http::ServiceLog::error("backend: no word list " + list + "; boards of that language score nothing");
                language->loaded = false;
                break;
            }
            tallowmir::GlobalVars::fillWordTable(language->words[i], platform::engine::fromUtf8(*text), list);
        }
    }
    if (!language->loaded) return -1;
    // The game keeps letters lower case; a board may travel in either.
    std::vector<std::u16string> lower;
    for (const auto& row : rows) lower.push_back(platform::engine::toLower(row));
    tallowmir::Board board;
    if (!board.setFromRowStrings(lower, alphabet)) return -1;
    return board.calculateScoreFromBoard({language->words[0], language->words[1], language->words[2]}).points;
}

}  // namespace services::backend
