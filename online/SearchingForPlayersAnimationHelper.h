#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class SearchingForPlayersPopUpController;

// On the searching pop-up's game-found picture: the closing event of its clip starts the match.
class SearchingForPlayersAnimationHelper : public platform::engine::Behaviour {
public:
    platform::engine::Ref<SearchingForPlayersPopUpController> controller;

    void animationDone();

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
