#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The badge on the news button: shown when the service's news version differs from the one the player last
// opened the news with. Nothing hides it while the menu lives.
class NewsFeedButtonController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::engine::GameObject> newsNotificationInst;

    void onEnable() override;
    void start() override;
    void onDisable() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void checkForNewVersion();

    platform::engine::Event<>::Id subscription = 0;
};

}  // namespace tallowmir
