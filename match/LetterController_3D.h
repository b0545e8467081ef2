#pragma once

// MINIMAL: only what the match controller calls, until the tiles themselves are built (dragging, dropping,
// double tap, spins and the cell push belong there). Without an animator the placing animation ends on the
// next frame.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::anim {
class Animator;
}
namespace platform::ui {
class TextMesh;
}

namespace tallowmir {

class LetterController;

class LetterController_3D : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::TextMesh> Text3D;
    platform::engine::Ref<platform::anim::Animator> animator;
    platform::engine::Ref<platform::engine::GameObject> tutorialAnimator;
    platform::engine::Ref<LetterController> LetterControllerInst;
    char16_t _letter = 0;
    bool isDisabledToInteract = false;
    bool isAnimationReset = false;
    // How often the word jump raised and lowered this tile.
    int jumpsUp = 0;
    int jumpsDown = 0;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void setup_3D_letter(char16_t letter);
    void setupOpponent_3D_letter(char16_t letter);
    void setupSpinningInactiveLetter();

    void disableInteraction() { isDisabledToInteract = true; }
    void letter_3D_placeAnimationStart();
    void letter_3D_placeAnimationDone();
    void lock_3D();
    void destroy_3D();
    void enableTutorialAnimation();
    void disableTutorialAnimation();
    void up();
    void down();

private:
    platform::engine::Routine finishPlacingNextFrame();
    void showLetter(char16_t letter);
};

}  // namespace tallowmir
