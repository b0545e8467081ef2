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

// The rank-up pop-up: the rank left and the rank reached. While it lives it takes the win screen's place.
// It becomes tappable when its show animation ends; it belongs to the match scene.
class NewRankPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<NewRankPopUpController> instance;

    platform::engine::Ref<platform::ui::Text> previousRankName;
    platform::engine::Ref<platform::ui::Text> newRankName;
    platform::engine::Ref<platform::ui::Image> previousRankImage;
    platform::engine::Ref<platform::ui::Image> newRankImage;
    platform::engine::Ref<platform::ui::Text> rewardText;

    void awake() override;
    void onDestroy() override;

    void setupPopUp(const std::u16string& previousName, const std::u16string& newName, const std::string& previousIcon,
                    const std::string& newIcon);
    // A tap anywhere then closes it, returning to the menu first when the opponent left the match.
    void activateDestroy();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
