#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Text;
}

namespace tallowmir {

class GetCoinsAnimationHelper;

// The coin reward pop-up: "+" and the coins just granted; it outlives a scene load, plays its animation,
// then fades out and removes itself.
class GetCoinsPopUpController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopUpMenus/GetCoinsPopUp";
    static constexpr float kFadeTime = 0.5f;

    platform::engine::Ref<platform::ui::Text> rewardAmount;
    platform::engine::Ref<GetCoinsAnimationHelper> helper;

    void awake() override;
    void setupAmount(int amount);
    void destroy();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    bool closing = false;
};

}  // namespace tallowmir
