#pragma once

#include "platform/engine/Component.h"

namespace platform::engine {
class GameObject;
}

namespace platform::ui {

// Fades and gates a whole subtree: its alpha multiplies down the tree with the alphas of the groups above,
// interactable false turns off every control below, and blocksPointer false lets the pointer pass through
// the subtree's elements to what lies under them. A group with ignoreParentGroups stops the walk upward.
class CanvasGroup : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups on the object and above it (1 with none).
    static float alphaOf(const engine::GameObject& object);
    static bool interactableAt(const engine::GameObject& object);
    static bool blocksPointerAt(const engine::GameObject& object);
};

}  // namespace platform::ui
