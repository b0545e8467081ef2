/*
 * Links the animated object to its pop-up controller, which hands itself over through
 * registerController() in its own awake(); until controller is set, onAnimationDone() does
 * nothing.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "menu/GetCoinsPopUpController.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Relays the end event of the pop-up's animation clip.
class GetCoinsAnimationHelper : public platform::engine::Behaviour {
public:
    platform::engine::Ref<GetCoinsPopUpController> controller;

    void registerController(GetCoinsPopUpController* instance) { controller = instance; }
    void onAnimationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
