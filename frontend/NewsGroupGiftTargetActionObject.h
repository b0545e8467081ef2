#pragma once

#include <string>

namespace tallowmir {

// One target of a group gift: its picture and the number of signed-up players it needs.
struct NewsGroupGiftTargetActionObject {
    int targetGoalNum = 0;
    std::string targetName;
    std::string targetImage;
};

}  // namespace tallowmir
