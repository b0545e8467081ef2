/*
 * Sets up the notification channel on awake and publishes the component through a static reference
 * that is cleared again on destruction.
 */
#include "frontend/LocalNotificationsController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalNotifications.h"

namespace tallowmir {

void LocalNotificationsController::awake() {
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    platform::engine::LocalNotifications::of(engine()).registerChannel(
        {channelId, "Tallowmir Notifications", "Events happening in Tallowmir",
         platform::engine::LocalNotifications::Importance::High});
}

void LocalNotificationsController::onDestroy() {
    // If a second controller has awoken since, instance already points to that one and must
    // survive the destruction of this one.
    if (instance.get() == this) instance.reset();
}

void LocalNotificationsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LocalNotificationsController>("LocalNotificationsController");
}

}  // namespace tallowmir
