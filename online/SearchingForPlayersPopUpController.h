#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

// The matchmaking pop-up, reduced to its live instance, which the match scene removes when it starts.
class SearchingForPlayersPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<SearchingForPlayersPopUpController> instance;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<SearchingForPlayersPopUpController>("SearchingForPlayersPopUpController");
    }
};

}  // namespace tallowmir
