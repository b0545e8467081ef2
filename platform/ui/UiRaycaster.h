#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector2.h"

namespace platform::engine {
class Engine;
}

namespace platform::ui {

class Graphic;
using engine::Vector2;

// Finds what the canvases draw and what lies under a screen point.
class UiRaycaster {
public:
    using ScreenToWorld = std::function<Vector2(Vector2)>;

    // Every drawn graphic, back to front: canvases by sortingOrder (then root order), and within a canvas
    // in hierarchy order (a later sibling in front of an earlier one, a child in front of its parent).
    static std::vector<Graphic*> drawOrder(const engine::Engine& engine);

    // The graphics that catch the pointer at the point, front first: drawn, catching the pointer, not under
    // an alpha group that lets the pointer through, inside their rectangle and their masks, and passed by
    // every hit filter above them. World canvases are hit at the point's world position.
    static std::vector<Graphic*> raycastAll(const engine::Engine& engine, Vector2 screenPoint,
                                            const ScreenToWorld& screenToWorld);
};

}  // namespace platform::ui
