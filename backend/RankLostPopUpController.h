#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The rank-lost pop-up: the rank left, the rank below and the coins of the lost stake. While it lives it
// takes the lose screen's place; it survives scene loads (it may appear in the match or in the menu) and
// becomes tappable when its show animation ends.
class RankLostPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<RankLostPopUpController> isntance;

    platform::engine::Ref<platform::ui::Image> previousRankImage;
    platform::engine::Ref<platform::ui::Image> nextRankImage;
    platform::engine::Ref<platform::ui::Text> previousRankText;
    platform::engine::Ref<platform::ui::Text> nextRankText;
    platform::engine::Ref<platform::ui::Text> rewardText;

    void awake() override;
    void onDestroy() override;

    void setupPopUp(const std::string& previousIcon, const std::string& nextIcon, const std::u16string& previousName,
                    const std::u16string& nextName, int amount);
    void activateTapToDestroy();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
