#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frontend/NewsStructuredObject.h"

namespace tallowmir {

// The news list as the web service answers it: {"newsList": [item, ...]}.
struct NewsStructuredList {
    std::vector<NewsStructuredObject> newsList;

    // None, with the reason, for a text that is not such a list: not JSON, no "newsList" array, or an item
    // that is not an object of texts. Keys the list does not know are ignored.
    static std::optional<NewsStructuredList> parse(std::string_view text, std::string* whatIsWrong = nullptr);
};

}  // namespace tallowmir
