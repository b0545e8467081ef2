#pragma once

#include "match/BotWordSearch.h"
#include "match/BotWordTables.h"

namespace tallowmir {

// The word search as a straight scan of the table that lists every candidate; the reference the indexed
// search is checked against.
class PlainBotWordSearch : public BotWordSearch {
public:
    explicit PlainBotWordSearch(const BotWordTables& tables) : tables(tables) {}

    std::optional<std::u16string> findWord(std::u16string_view pattern, char16_t forced,
                                           platform::engine::Random& random) const override;

private:
    const BotWordTables& tables;
};

}  // namespace tallowmir
