#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class RankLostPopUpController;

// On the rank-lost pop-up's animated part: the end of its show animation makes its pop-up tappable.
class RankLostanimationHelper : public platform::engine::Behaviour {
public:
    platform::engine::Ref<RankLostPopUpController> controller;

    void onPopAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
