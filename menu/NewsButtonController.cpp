/*
 * Hooks a listener to the button on its own object and, when a tap is allowed, plays a sound and
 * creates the pop-up from the template.
 */
#include "menu/NewsButtonController.h"

#include "frontend/AudioManager.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace tallowmir {

void NewsButtonController::awake() {
    if (auto* button = gameObject().getComponent<platform::ui::Button>()) button->onClick.addListener([this] { openNews(); });
}

void NewsButtonController::openNews() {
    // The menu can refuse a tap; then neither the sound nor the pop-up follows.
    if (!MenuCanvasController::clickAllowed()) return;
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    engine().instantiate(newsPopUp);
}

void NewsButtonController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsButtonController>("NewsButtonController").field("newsPopUp", &NewsButtonController::newsPopUp);
}

}  // namespace tallowmir
