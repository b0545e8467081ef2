#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class GameObject;
}
namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace tallowmir {

// The searching pop-up of matchmaking: its status line, the cross that cancels, and the game-found picture,
// whose clip ends with the event that starts the match (SearchingForPlayersAnimationHelper). Kept across scene loads, so that it covers the change to the match scene;
// the match removes it when it starts.
class SearchingForPlayersPopUpController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<SearchingForPlayersPopUpController> instance;

    platform::engine::Ref<platform::ui::Text> infoText;
    platform::engine::Ref<platform::ui::Button> crossButton;
    platform::engine::Ref<platform::engine::GameObject> searchingHolder;
    platform::engine::Ref<platform::engine::GameObject> gameFoundHolder;

    void awake() override { instance = this; }
    void start() override;
    void onDestroy() override;

    void gameFound();
    void cancelMatchmaking();
    void animationReadyAndStartTheGame();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    bool found = false;
};

}  // namespace tallowmir
