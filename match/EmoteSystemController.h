#pragma once

// MINIMAL: the calls of the match until the emote panel is built.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

class EmoteSystemController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<EmoteSystemController> instance;

    bool activationChecked = false;
    // 1 win, -1 loss, 0 draw; 2 until the match has ended.
    int endState = 2;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    void checkIfNeededToActivate() { activationChecked = true; }
    void endOfGame(int state) { endState = state; }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<EmoteSystemController>("EmoteSystemController");
    }
};

}  // namespace tallowmir
