/*
 * Sizes a root canvas that is not in world space to the screen, through a RectTransform it adds if
 * missing. awake registers it with the UiSystem and fits it at once; without that system it keeps
 * the reference size.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

float Canvas::scaleFactorFor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms lets opposite changes cancel: 800x600 shown at 1600x300 gives 1 and -1,
    // so a match of 0.5 yields scale 1.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::fitToScreen(Vector2 screenSize) {
    scale = scaleFactorFor(screenSize);
    RectTransform* area = RectTransform::of(gameObject());
    if (!area) area = &gameObject().addComponent<RectTransform>();
    const float z = transform().localPosition().z;
    transform().setLocalPosition({screenSize.x / 2, screenSize.y / 2, z});
    transform().setLocalScale({scale, scale, scale});
    area->setAnchorMin({0, 0});
    area->setAnchorMax({0, 0});
    area->setPivot({0.5f, 0.5f});
    // The local scale multiplies this back to the screen's size: 1600x1200 at scale 2 becomes
    // 800x600 units.
    area->setSizeDelta(screenSize / scale);
    area->setAnchoredPosition({screenSize.x / 2, screenSize.y / 2});
}

void Canvas::awake() {
    if (!RectTransform::of(gameObject())) {
        RectTransform& area = gameObject().addComponent<RectTransform>();
        area.setSizeDelta(referenceResolution);
    }
    UiSystem* system = UiSystem::of(engine());
    if (!system) return;
    system->track(*this);
    // Code that measures the canvas when its scene starts sees the screen's size.
    if (!worldSpace && rootOf(gameObject()) == this) fitToScreen(system->screenSize());
}

Canvas* Canvas::rootOf(const engine::GameObject& object) {
    Canvas* found = nullptr;
    // Starts at the object itself and keeps overwriting, so the outermost canvas wins; null if
    // there is none.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace platform::ui
