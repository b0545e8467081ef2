#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class WeeklyRewardsDayPlateController;

// The weekly-rewards pop-up the back-end client queues when a reward is due: seven day plates, of which the
// day after the last claimed one can be claimed. It closes itself once a claim is confirmed.
class WEeklyRewardsPopUpController : public platform::engine::Behaviour {
public:
    struct WeeklyRewardsDataClass {
        static constexpr std::array<int, 7> goldRewardByDay = {100, 300, 500, 700, 900, 1100, 1500};
    };

    static inline platform::engine::Ref<WEeklyRewardsPopUpController> instance;
    static constexpr float kClaimErrorSeconds = 1.85f;

    std::vector<platform::engine::Ref<WeeklyRewardsDayPlateController>> dayPlates;
    std::string inactiveButtonSide, inactiveButtonFill;
    std::string pendingPlateSide, pendingPlateFill;
    std::string collectedPlateSide, collectedPlateFill;
    std::string rewardPlateSide, rewardPlateFill;
    platform::engine::Template getCoinsPopUp;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;

    void awake() override;
    void onDestroy() override;

    void destroyOnClaim();
    // The cloud-error notice over this pop-up for a claim that failed: shown at once, since the queue that
    // would show it waits for this pop-up to go. It goes by itself after a moment.
    void showClaimError(const platform::engine::Template& errorPopUp);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine removeClaimErrorLater();

    platform::engine::Ref<platform::engine::GameObject> claimError;
    bool touchBlockRaised = false;
    bool closing = false;
};

}  // namespace tallowmir
