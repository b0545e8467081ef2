#pragma once

#include <string>

namespace tallowmir {

// One news item of the web service's list.
struct NewsStructuredObject {
    static constexpr const char* kGroupGiftAction = "groupGiftTarget";

    std::string newsImg_URL;
    std::string newsClick_URL;  // empty: a tap does nothing
    std::string specialAction;
    std::string specialActionDataURL;
};

}  // namespace tallowmir
