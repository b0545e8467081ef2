#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// One target of a group-gift item: its picture, its goal and a progress bar. The signed-up count is never
// set, so the bar stays empty.
class NewsGiftTargetRepresenterController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Image> giftImage;
    platform::engine::Ref<platform::ui::Text> goalProgressText;
    platform::engine::Ref<platform::ui::Image> progressBarImage;
    platform::engine::Ref<platform::ui::Text> signNowButtonText;
    int finalGoalNum = 0;
    int currentSignedPlayersNum = 0;

    // The bar's fill for a count and a goal: the share reached, full once the goal is reached.
    static float progressOf(int signedPlayers, int goal);
    void calculateProgress();
    // The target's picture goes with it.
    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
