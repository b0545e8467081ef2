#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The main menu's news button: a tap plays the click and opens the news screen.
class NewsButtonController : public platform::engine::Behaviour {
public:
    platform::engine::Template newsPopUp;

    void awake() override;
    void openNews();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
