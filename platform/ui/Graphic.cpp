/*
 * Works out what the renderer needs to know about a graphic from the objects around it. The values
 * are computed on each call by looking at the object and its parents, and nothing is cached here.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Rect Graphic::worldRect() const {
    const RectTransform* area = rectTransform();
    if (!area) {
        // Without a rectangle of its own the graphic becomes an empty one at its position.
        const engine::Vector3 p = transform().position();
        return Rect({p.x, p.y}, {0, 0});
    }
    return area->worldRect();
}

Canvas* Graphic::canvas() const { return Canvas::rootOf(gameObject()); }

float Graphic::groupAlpha() const { return CanvasGroup::alphaOf(gameObject()); }

float Graphic::effectiveAlpha() const { return color.a * groupAlpha(); }

bool Graphic::isDrawn() const { return isActiveAndEnabled() && !isDestroying() && canvas() != nullptr; }

std::optional<Rect> Graphic::clipRect() const {
    std::optional<Rect> clip;
    // Starts at the parent, so a mask does not clip a graphic on its own object.
    for (const engine::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        const RectMask* mask = o->getComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* area = RectTransform::of(*o);
        if (!area) continue;
        const Rect r = area->worldRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const Vector2 low(std::max(clip->min.x, r.min.x), std::max(clip->min.y, r.min.y));
        const Vector2 high(std::min(clip->max().x, r.max().x), std::min(clip->max().y, r.max().y));
        // Masks that do not overlap give an empty rectangle, not a negative size: x from 0 to 10
        // and from 20 to 30 give low 20, high 10 and width 0.
        clip = Rect(low, Vector2(std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)));
    }
    return clip;
}

}  // namespace platform::ui
