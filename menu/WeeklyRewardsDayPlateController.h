#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class WEeklyRewardsPopUpController;

// One day of the weekly-rewards pop-up: claimed, to claim today, or still to come. The day to claim is the
// whole plate's button; its claim pays through the back end and counts only once the back end confirms it.
class WeeklyRewardsDayPlateController : public platform::engine::Behaviour {
public:
    std::vector<platform::engine::Ref<platform::ui::Image>> collectRewardButton;
    std::vector<platform::engine::Ref<platform::ui::Image>> collectRewardPlate;
    platform::engine::Ref<platform::ui::Text> collectRewardText;
    platform::engine::Ref<platform::ui::Text> dayText;
    platform::engine::Ref<platform::ui::Text> rewardText;
    platform::engine::Ref<platform::ui::Button> plateButton;
    int valueToGive = 0;
    int valueAmount = 0;

    void setupDayPlate(int gold, int numberInList, std::function<void()> closingCallback);
    void collectReward(int dayIndex, std::function<void()> closingCallback);

    bool isClaiming() const { return claiming; }

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void offerClaim(int dayIndex, std::function<void()> closingCallback);
    void claimConfirmed(int dayIndex, const std::function<void()>& closingCallback);
    void claimFailed(int dayIndex, std::function<void()> closingCallback);
    WEeklyRewardsPopUpController* popUp() const;

    bool claiming = false;
};

}  // namespace tallowmir
