/*
 * Flattens the canvas trees into one back-to-front list of graphics, then tests a screen point
 * against that list from its end, so hits come out front first. The list is rebuilt for each call
 * and no state is kept here between calls.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHitFilter.h"

namespace platform::ui {

namespace {

// A graphic goes in before those of its object's children, which puts children in front. An
// inactive or dying object cuts off its whole subtree.
void collect(const engine::GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(object.component(i)); g && g->enabled() && !g->isDestroying())
            out.push_back(g);
    for (int i = 0; i < object.childCount(); ++i) collect(*object.child(i), out);
}

// Starts at the object itself and climbs to the root; the first refusal ends the walk.
bool filtersPass(const engine::GameObject& object, Vector2 screenPoint) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        for (int i = 0; i < o->componentCount(); ++i)
            if (const auto* f = dynamic_cast<const PointerHitFilter*>(o->component(i)))
                if (!f->isPointerHitValid(screenPoint)) return false;
    return true;
}

}  // namespace

std::vector<Graphic*> UiRaycaster::drawOrder(const engine::Engine& engine) {
    std::vector<Canvas*> canvases;
    // A nested canvas is left out because the walk from its root reaches its graphics; keeping it
    // would list them twice.
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (Canvas::rootOf(c->gameObject()) == c && !c->isDestroying()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> order;
    for (const Canvas* c : canvases) collect(c->gameObject(), order);
    return order;
}

std::vector<Graphic*> UiRaycaster::raycastAll(const engine::Engine& engine, Vector2 screenPoint,
                                              const ScreenToWorld& screenToWorld) {
    const std::vector<Graphic*> order = drawOrder(engine);
    std::vector<Graphic*> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->catchesPointer) continue;
        // The rectangle first: it rules out nearly everything, and the walks up the tree below cost more.
        const Canvas* canvas = g->canvas();
        // Without a mapping, a world canvas is tested at the raw screen point.
        const Vector2 point = canvas && canvas->worldSpace && screenToWorld ? screenToWorld(screenPoint) : screenPoint;
        if (!g->worldRect().contains(point)) continue;
        const engine::GameObject& object = g->gameObject();
        if (!CanvasGroup::blocksPointerAt(object)) continue;
        if (const auto clip = g->clipRect(); clip && !clip->contains(point)) continue;
        // Filters get the screen point, not the mapped one used for the rectangle and clip.
        if (!filtersPass(object, screenPoint)) continue;
        hits.push_back(g);
    }
    return hits;
}

}  // namespace platform::ui
