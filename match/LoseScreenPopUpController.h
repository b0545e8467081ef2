#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The lose screen of a ranked match: the stars held before the loss, the lost one falling, the coins lost,
// then a prompt; a tap anywhere closes it. Its clips drive the steps. It outlives the match scene.
class LoseScreenPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<LoseScreenPopUpController> instance;

    platform::engine::Ref<platform::engine::GameObject> firstStar;
    platform::engine::Ref<platform::engine::GameObject> secondStar;
    platform::engine::Ref<platform::engine::GameObject> thirdStar;
    platform::engine::Ref<platform::engine::GameObject> firstDownStar;
    platform::engine::Ref<platform::engine::GameObject> secondDownStar;
    platform::engine::Ref<platform::engine::GameObject> thirdDownStar;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> stars;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> downStars;
    int starToDown = -1;
    platform::engine::Ref<platform::ui::Text> amountWonText;
    platform::engine::Ref<platform::engine::GameObject> rewardHolder;
    platform::engine::Ref<platform::engine::GameObject> tapToContinue;
    bool isForfeit = false;
    platform::engine::Ref<platform::engine::GameObject> bgFillerForCharacter;
    platform::engine::Ref<platform::engine::GameObject> characterHighlight;
    platform::engine::Ref<platform::engine::GameObject> fullFiller;
    bool isRewardHoldreActivated = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void setLoseAmount(int amount, bool isFullFiller);
    void wasForfeit();
    void popUpAnimationdone();
    void activateRewardHolder();
    void activateTapTocontinue();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
