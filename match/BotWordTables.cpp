/*
 * Sorts three word lists into one table per length and a shared set for lookups, leaving out words
 * whose size does not fit their list. The constructor fills both from the same words, so words()
 * and contains() agree.
 */
#include "match/BotWordTables.h"

#include "platform/engine/Log.h"

namespace tallowmir {

namespace {
int tableIndex(int length) { return length == 3 ? 0 : length == 4 ? 1 : 2; }
}  // namespace

BotWordTables::BotWordTables(const std::vector<std::u16string>& words3, const std::vector<std::u16string>& words4,
                             const std::vector<std::u16string>& words5) {
    const std::vector<std::u16string>* sources[] = {&words3, &words4, &words5};
    for (int i = 0; i < 3; ++i) {
        // List i must hold words of i + 3 UTF-16 units, the same order that tableIndex() uses.
        const std::size_t length = static_cast<std::size_t>(i + 3);
        int droppedHere = 0;
        tables[i].reserve(sources[i]->size());
        for (const auto& word : *sources[i]) {
            if (word.size() != length) {
                ++droppedHere;
                continue;
            }
            tables[i].push_back(word);
            // A repeated word stays twice in the table but once in the set.
            known.insert(word);
        }
        if (droppedHere > 0) {
            platform::engine::Log::warning("bot word table of " + std::to_string(length) + " letters: ignored " +
                                           std::to_string(droppedHere) + " words of another length");
        }
        dropped += droppedHere;
    }
}

BotWordTables::BotWordTables(const WordTables& source)
    : BotWordTables(source.words3.words(), source.words4.words(), source.words5.words()) {}

const std::vector<std::u16string>& BotWordTables::words(int length) const { return tables[tableIndex(length)]; }

bool BotWordTables::contains(std::u16string_view word) const {
    // No stored word has another length, so the string copy for the lookup is spared.
    if (word.size() < 3 || word.size() > 5) return false;
    return known.find(std::u16string(word)) != known.end();
}

}  // namespace tallowmir
