#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/NewsGroupGiftTargetActionObject.h"

namespace tallowmir {

// A group gift's record as the web service answers it.
struct NewsGroupGiftTargetActionsList {
    std::string shareMessageText;
    std::string sharePictureURL_iOS;
    std::string sharePictureURL_Android;
    std::string bigInfoPictureURL;
    int newsGroupPlayerLevelNeeded = 0;
    std::vector<NewsGroupGiftTargetActionObject> newsGroupGiftTargetsList;

    // None, with the reason, for a text that is not such a record; keys it does not know are ignored.
    static std::optional<NewsGroupGiftTargetActionsList> parse(std::string_view text, std::string* whatIsWrong = nullptr);
};

}  // namespace tallowmir
