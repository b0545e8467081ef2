#pragma once

#include <string_view>
#include <vector>

namespace tallowmir {

// Which queued notices are accepted, and which waiting one goes next, by template name and priority:
// - a name containing "WeeklyRewards" is accepted once per run (counted when queued, not when shown);
// - once a name containing both "Cloud" and "Success" has been accepted, every later name containing "Cloud"
//   is dropped;
// - the highest priority goes first, the earliest queued among equals.
// Names are compared ordinally and case-sensitively.
class PopUpQueueRules {
public:
    // Updates the run's marks; false when the entry is to be dropped.
    bool accept(std::string_view templateName);

    static bool isCloudSuccess(std::string_view templateName);
    // Index of the entry to show next among waiting priorities in the order queued; -1 when there are none.
    static int nextIndex(const std::vector<int>& prioritiesInQueueOrder);

    bool wasSuccessShown = false;
    bool wasWeeklyRewardsShown = false;
};

}  // namespace tallowmir
