#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace platform::ui {

using engine::Vector2;

// The root of a tree of UI elements. A screen canvas (the default) covers the screen: the UI system scales it
// from its reference resolution to the screen size and centres it, so that its elements' world rectangles
// are in screen pixels ((0, 0) at the lower left). A world canvas stays where its Transform puts it; the
// pointer reaches it through the UI system's screen-to-world mapping. Canvases draw and take the pointer in
// ascending sortingOrder, then in the order of their roots.
class Canvas : public engine::Component {
public:
    Vector2 referenceResolution{1080, 1920};
    // 0 scales by width, 1 by height, in between a blend (on a log scale, so that a wider and a taller screen
    // are treated alike).
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
    bool worldSpace = false;

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale; }
    float scaleFactorFor(Vector2 screenSize) const;
    // Sizes and places a screen canvas over a screen of this size.
    void fitToScreen(Vector2 screenSize);

    void awake() override;

    // The canvas an object draws in: the nearest root canvas above it, or none.
    static Canvas* rootOf(const engine::GameObject& object);

private:
    float scale = 1;
};

}  // namespace platform::ui
