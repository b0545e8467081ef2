#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "match/BotWordSearch.h"
#include "match/BotWordTables.h"

namespace tallowmir {

// The word search over bit sets: for each table, position and letter, the set of words with that letter
// there, in table order. A pattern's candidates are the intersection of its letters' sets, so counting and
// drawing the n-th candidate never walks the table word by word; results equal the plain scan's.
class IndexedBotWordSearch : public BotWordSearch {
public:
    explicit IndexedBotWordSearch(const BotWordTables& tables);

    std::optional<std::u16string> findWord(std::u16string_view pattern, char16_t forced,
                                           platform::engine::Random& random) const override;

private:
    using Bits = std::vector<std::uint64_t>;

    struct Table {
        const std::vector<std::u16string>* words = nullptr;
        std::size_t blocks = 0;
        std::uint64_t lastBlockMask = 0;
        std::array<std::unordered_map<char16_t, Bits>, 5> byPositionAndLetter;

        const std::uint64_t* letterAt(std::size_t position, char16_t letter) const;
    };

    std::array<Table, 3> tables;
};

}  // namespace tallowmir
