/*
 * Turns the web service's JSON answer into a list of news items in the order received. One bad
 * item refuses the whole answer, so a caller gets a complete list or none.
 */
#include "frontend/NewsStructuredList.h"

#include <nlohmann/json.hpp>

namespace tallowmir {

std::optional<NewsStructuredList> NewsStructuredList::parse(std::string_view text, std::string* whatIsWrong) {
    const auto refuse = [whatIsWrong](const std::string& why) -> std::optional<NewsStructuredList> {
        if (whatIsWrong) *whatIsWrong = why;
        return std::nullopt;
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return refuse("not a JSON object");
    const auto list = json.find("newsList");
    // Unlike an item's fields, this key is required, and null does not pass for it. An empty array
    // is valid and gives an empty list.
    if (list == json.end() || !list->is_array()) return refuse("no newsList array");
    NewsStructuredList result;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) return refuse("an item that is not an object");
        NewsStructuredObject news;
        // Pairs each key with the member it fills. The pointers lead into news, so they are used
        // up before news is moved into the result.
        const std::pair<const char*, std::string*> fields[] = {{"newsImg_URL", &news.newsImg_URL},
                                                                {"newsClick_URL", &news.newsClick_URL},
                                                                {"specialAction", &news.specialAction},
                                                                {"specialActionDataURL", &news.specialActionDataURL}};
        for (const auto& [key, field] : fields) {
            const auto value = item.find(key);
            if (value == item.end() || value->is_null()) continue;
            // {"newsImg_URL": 5} ends here with "newsImg_URL is not a text", while a missing or
            // null key just leaves its member empty.
            if (!value->is_string()) return refuse(std::string(key) + " is not a text");
            *field = value->get<std::string>();
        }
        result.newsList.push_back(std::move(news));
    }
    return result;
}

}  // namespace tallowmir
