#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The win screen of a ranked match: the stars held before the win, then the star just won, then the coins
// won, then a prompt; a tap anywhere closes it (returning to the menu when the opponent left). Its clips
// drive the steps. It outlives the match scene.
class WinScreenPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<WinScreenPopUpController> instance;

    platform::engine::Ref<platform::engine::GameObject> firstStar;
    platform::engine::Ref<platform::engine::GameObject> secondStar;
    platform::engine::Ref<platform::engine::GameObject> thirdStar;
    platform::engine::Ref<platform::engine::GameObject> firstWonStar;
    platform::engine::Ref<platform::engine::GameObject> secondWonStar;
    platform::engine::Ref<platform::engine::GameObject> thirdWonStar;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> starsWon;
    int activatedStars = 0;
    platform::engine::Ref<platform::ui::Text> amountWonText;
    platform::engine::Ref<platform::engine::GameObject> rewardHolder;
    platform::engine::Ref<platform::engine::GameObject> tapToContinue;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // -1 closes the screen at once.
    void setWinAmount(int amount);
    void PopAnimationIsDone();
    void activateRewardText();
    void activateTaptoContinue();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
