#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

// The rank-lost pop-up, reduced to its live instance, which takes the place of the lose screen.
class RankLostPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<RankLostPopUpController> instance;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<RankLostPopUpController>("RankLostPopUpController");
    }
};

}  // namespace tallowmir
