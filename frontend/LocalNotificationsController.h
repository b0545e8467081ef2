#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Registers the game's notification channel with the device when it is created, and lives for the run.
class LocalNotificationsController : public platform::engine::Behaviour {
public:
    static constexpr const char* channelId = "tallowmir_notifications";
    static inline platform::engine::Ref<LocalNotificationsController> instance;

    void awake() override;
    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
