#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "startup/WordTables.h"

namespace tallowmir {

// The word tables as the bot reads them: each length's words in table order, holding only words of that
// length (a list file is trusted to match its name, but a stray line must never land on the board).
class BotWordTables {
public:
    BotWordTables(const std::vector<std::u16string>& words3, const std::vector<std::u16string>& words4,
                  const std::vector<std::u16string>& words5);
    // A snapshot of the language's tables; build it again after a language load.
    explicit BotWordTables(const WordTables& tables);

    // The table of 3 or 4 letters; any other length gives the 5-letter table.
    const std::vector<std::u16string>& words(int length) const;
    bool contains(std::u16string_view word) const;
    int droppedWords() const { return dropped; }

private:
    std::array<std::vector<std::u16string>, 3> tables;
    std::unordered_set<std::u16string> known;
    int dropped = 0;
};

}  // namespace tallowmir
