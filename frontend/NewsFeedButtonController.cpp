/*
 * Activates the badge object when the two news version numbers in GlobalVars differ, checking at
 * start and on NewsVersionUpdatedEvent while enabled.
 */
#include "frontend/NewsFeedButtonController.h"

#include "frontend/NewsLoadVersion.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void NewsFeedButtonController::onEnable() {
    // An id of 0 means not subscribed, so enabling twice adds one handler.
    if (subscription == 0) subscription = NewsLoadVersion::NewsVersionUpdatedEvent.add(*this, [this] { checkForNewVersion(); });
}

void NewsFeedButtonController::onDisable() {
    NewsLoadVersion::NewsVersionUpdatedEvent.remove(subscription);
    subscription = 0;
}

// Catches a version difference that arose before the subscription existed.
void NewsFeedButtonController::start() { checkForNewVersion(); }

void NewsFeedButtonController::checkForNewVersion() {
    if (GlobalVars::newsVersionNumber != GlobalVars::loadedNewsVersionNum && newsNotificationInst)
        newsNotificationInst->setActive(true);
}

void NewsFeedButtonController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsFeedButtonController>("NewsFeedButtonController")
        .field("newsNotificationInst", &NewsFeedButtonController::newsNotificationInst);
}

}  // namespace tallowmir
