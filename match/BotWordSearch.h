#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Random.h"

namespace tallowmir {

// Finds a word for a slot of the bot's plan. The pattern holds the slot's letters, 0 where the plan is
// empty; its length picks the table. With a forced letter, the candidates are, for each empty position in
// order, the table's words (in table order) that fit the pattern with the forced letter put there, so a word
// fitting at two positions counts twice; without one, the words fitting the pattern, provided it holds a
// letter. One candidate is drawn uniformly; no candidate means no word and no draw.
class BotWordSearch {
public:
    virtual ~BotWordSearch() = default;

    virtual std::optional<std::u16string> findWord(std::u16string_view pattern, char16_t forced,
                                                   platform::engine::Random& random) const = 0;
};

}  // namespace tallowmir
