/*
 * Shows a news item's picture and opens its address on a tap. showPicture takes over the sprite,
 * and the item releases it when another replaces it or the item is destroyed.
 */
#include "frontend/NewsObjectController.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"

namespace tallowmir {

void NewsObjectController::showPicture(const std::string& spriteName) {
    // The name passed in must not be the one already held, which is released here before the new
    // one is shown.
    if (!ownedSprite.empty()) platform::ui::RuntimeSprites::of(engine()).release(ownedSprite);
    ownedSprite = spriteName;
    // Without an image the sprite is still owned and released later.
    if (auto* image = gameObject().getComponentInChildren<platform::ui::Image>(true)) image->sprite = spriteName;
}

void NewsObjectController::imageClicked() {
    if (urlToOpen.empty()) return;
    platform::engine::Application::of(engine()).openUrl(urlToOpen);
}

void NewsObjectController::onDestroy() {
    if (ownedSprite.empty()) return;
    if (auto* sprites = platform::ui::RuntimeSprites::find(engine())) sprites->release(ownedSprite);
}

void NewsObjectController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsObjectController>("NewsObjectController")
        .field("urlToOpen", &NewsObjectController::urlToOpen)
        .method("imageClicked", &NewsObjectController::imageClicked);
}

}  // namespace tallowmir
