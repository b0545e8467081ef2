/*
 * Passes the end of the animation on to the pop-up by calling activateTapToDestroy; the method is
 * registered by name, and without a controller the call does nothing.
 */
#include "backend/RankLostanimationHelper.h"

#include "backend/RankLostPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void RankLostanimationHelper::onPopAnimationDone() {
    if (controller) controller->activateTapToDestroy();
}

void RankLostanimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<RankLostanimationHelper>("RankLostanimationHelper")
        .field("controller", &RankLostanimationHelper::controller)
        .method("onPopAnimationDone", &RankLostanimationHelper::onPopAnimationDone);
}

}  // namespace tallowmir
