#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The device-id sign-in's name prompt: the typed name goes to PlayfabController::instance on confirm.
class ChooseNamePipUpController : public platform::engine::Behaviour {
public:
    std::u16string playerName;

    void onEndEdit(const std::u16string& typed) { playerName = typed; }
    void onConfirmButtonClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
