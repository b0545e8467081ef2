#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class CanvasGroup;
}

namespace tallowmir {

// The overlay that tells the player there is no internet connection: it fades in each time it is shown and
// is removed once its own fade-out has ended.
class NoInternetConnectionController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/PopUpMenus/NoInternetConnectionPopUp";

    float alphaFadeTime = 0.5f;
    bool isClosingStarted = false;

    void onEnable() override;
    void onDisable() override;

    void closeButtonClicked();
    void OnClosing();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine fadeOutAndRemove(platform::engine::Ref<platform::ui::CanvasGroup> group);
};

}  // namespace tallowmir
