#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class NewRankPopUpController;

// On the rank-up pop-up's animated part: the end of its show animation makes the live pop-up tappable.
class NewRankAnimationHelper : public platform::engine::Behaviour {
public:
    platform::engine::Ref<NewRankPopUpController> controller;

    void popAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
