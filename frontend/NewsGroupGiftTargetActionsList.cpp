/*
 * Turns the JSON text of a group gift into a record, or refuses it as a whole with a reason. The
 * plain fields are filled first and the targets after them. Two small readers tell an absent key,
 * which keeps the default, from a value of the wrong kind, which ends the parse, so no half-filled
 * record reaches the caller.
 */
#include "frontend/NewsGroupGiftTargetActionsList.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace tallowmir {

namespace {

// False when the key holds a value of another kind; a missing or null key leaves the field as it is.
bool readText(const nlohmann::json& object, const char* key, std::string& field) {
    const auto value = object.find(key);
    if (value == object.end() || value->is_null()) return true;
    if (!value->is_string()) return false;
    field = value->get<std::string>();
    return true;
}

bool readInt(const nlohmann::json& object, const char* key, int& field) {
    const auto value = object.find(key);
    if (value == object.end() || value->is_null()) return true;
    if (!value->is_number_integer()) return false;
    const auto number = value->get<long long>();
    // The number is read wide so that its range can be checked before it is narrowed: 3000000000
    // fits in a long long but is above 2147483647, so it is refused instead of being cut down.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(number);
    return true;
}

}  // namespace

std::optional<NewsGroupGiftTargetActionsList> NewsGroupGiftTargetActionsList::parse(std::string_view text,
                                                                                    std::string* whatIsWrong) {
    const auto refuse = [whatIsWrong](const std::string& why) -> std::optional<NewsGroupGiftTargetActionsList> {
        if (whatIsWrong) *whatIsWrong = why;
        return std::nullopt;
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so this
    // one test covers bad syntax as well as another kind of root.
    if (!json.is_object()) return refuse("not a JSON object");
    NewsGroupGiftTargetActionsList record;
    if (!readText(json, "shareMessageText", record.shareMessageText) ||
        !readText(json, "sharePictureURL_iOS", record.sharePictureURL_iOS) ||
        !readText(json, "sharePictureURL_Android", record.sharePictureURL_Android) ||
        !readText(json, "bigInfoPictureURL", record.bigInfoPictureURL) ||
        !readInt(json, "newsGroupPlayerLevelNeeded", record.newsGroupPlayerLevelNeeded))
        return refuse("a field of the wrong kind");
    const auto targets = json.find("newsGroupGiftTargetsList");
    // A missing or null list is accepted and leaves the record without targets.
    if (targets != json.end() && !targets->is_null()) {
        if (!targets->is_array()) return refuse("newsGroupGiftTargetsList is not an array");
        for (const nlohmann::json& item : *targets) {
            NewsGroupGiftTargetActionObject target;
            // The object test must come first: find on a number or a text reports the key as
            // missing, so such an item would pass as a target with default values.
            if (!item.is_object() || !readInt(item, "targetGoalNum", target.targetGoalNum) ||
                !readText(item, "targetName", target.targetName) || !readText(item, "targetImage", target.targetImage))
                return refuse("a target of the wrong form");
            record.newsGroupGiftTargetsList.push_back(std::move(target));
        }
    }
    return record;
}

}  // namespace tallowmir
