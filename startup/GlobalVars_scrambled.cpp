// The counters GlobalVars keeps scrambled.
#include "startup/GlobalVars.h"
#include "startup/Kriptirane.h"

namespace tallowmir {

// Text that does not unscramble to a whole number counts as 0.
int GlobalVars::dailyRewardsCollectedNum() {
    int count = 0;
    return tryParseToInt(Kriptirane::dekriptirai(_dailyRewardsCollectedNum), count) ? count : 0;
}

// Keeps the count as scrambled text, the form SaveGameData stores unchanged.
void GlobalVars::setDailyRewardsCollectedNum(int count) {
    _dailyRewardsCollectedNum = Kriptirane::kriptirai(intToString(count));
}

}  // namespace tallowmir
