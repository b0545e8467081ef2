/*
 * Passes the end of the animation, reached through the registered method name, on to the pop-up
 * currently held in the static instance; when no pop-up is live, the call does nothing.
 */
#include "backend/NewRankAnimationHelper.h"

#include "backend/NewRankPopUpController.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void NewRankAnimationHelper::popAnimationDone() {
    if (NewRankPopUpController::instance) NewRankPopUpController::instance->activateDestroy();
}

void NewRankAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewRankAnimationHelper>("NewRankAnimationHelper")
        .field("controller", &NewRankAnimationHelper::controller)
        .method("popAnimationDone", &NewRankAnimationHelper::popAnimationDone);
}

}  // namespace tallowmir
