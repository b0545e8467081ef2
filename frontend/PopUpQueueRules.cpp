/*
 * Sorts pop-up names by plain substring tests; accept() sets two marks that it does not clear,
 * while the other functions keep no state.
 */
#include "frontend/PopUpQueueRules.h"

#include <climits>

namespace tallowmir {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

bool PopUpQueueRules::accept(std::string_view templateName) {
    if (contains(templateName, "WeeklyRewards")) {
        if (wasWeeklyRewardsShown) return false;
        wasWeeklyRewardsShown = true;
    }
    // The mark is tested before it is set, so the first cloud success passes, while a second one
    // or a cloud error after it is dropped.
    if (wasSuccessShown) return !contains(templateName, "Cloud");
    if (isCloudSuccess(templateName)) wasSuccessShown = true;
    return true;
}

bool PopUpQueueRules::isCloudSuccess(std::string_view templateName) {
    return contains(templateName, "Cloud") && contains(templateName, "Success");
}

int PopUpQueueRules::nextIndex(const std::vector<int>& prioritiesInQueueOrder) {
    int best = -1;
    // Strictly greater wins, so the earliest of equals stays; starting below every int lets negatives through.
    long long bestPriority = static_cast<long long>(INT_MIN) - 1;
    // Priorities 2, 5, 5 give index 1.
    for (size_t i = 0; i < prioritiesInQueueOrder.size(); ++i)
        if (prioritiesInQueueOrder[i] > bestPriority) {
            bestPriority = prioritiesInQueueOrder[i];
            best = static_cast<int>(i);
        }
    return best;
}

}  // namespace tallowmir
