/*
 * Passes the end of the animation on to the pop-up's destroy(), which starts the closing fade, and
 * registers that hook by name for the clip's event.
 */
#include "menu/GetCoinsAnimationHelper.h"

#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void GetCoinsAnimationHelper::onAnimationDone() {
    if (controller) controller->destroy();
}

void GetCoinsAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<GetCoinsAnimationHelper>("GetCoinsAnimationHelper")
        .field("controller", &GetCoinsAnimationHelper::controller)
        .method("onAnimationDone", &GetCoinsAnimationHelper::onAnimationDone);
}

}  // namespace tallowmir
