/*
 * Keeps weak lists of the tracked UI elements and runs the same layout pass from both frame
 * stages. In the input stage a touch goes through the raycaster to the dispatcher before the
 * queued keys are read, so a press that moves the focus decides which field gets this frame's
 * typing. Layout runs in a fixed order: canvases, then groups, then rectangles, each step building
 * on the sizes left by the one before.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// A Ref tests false once its object is gone. This must run before the loops in layout(), which
// dereference entries without checking.
template <class T>
void dropGone(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}

// A root object has depth 0, its child 1, and so on.
int depthOf(const engine::GameObject& object) {
    int depth = 0;
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

// The callback holds this, so the system must stay at its address while the dispatcher can call
// it.
UiSystem::UiSystem() {
    pointer.onPressLanding = [this](engine::GameObject* taker) {
        // A press anywhere but on the focused field ends its edit.
        InputField* field = focused.get();
        // A null taker means the press landed on nothing, which also ends the edit.
        if (field && (!taker || &field->gameObject() != taker)) field->deactivate();
    };
}

Graphic* UiSystem::raycast(const engine::Engine& engine, Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = UiRaycaster::raycastAll(engine, screenPoint, screenToWorld);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::layout(engine::Engine&) {
    dropGone(rects);
    dropGone(groups);
    dropGone(canvases);
    for (const auto& canvas : canvases)
        if (canvas->gameObject().activeInHierarchy() && !canvas->worldSpace && Canvas::rootOf(canvas->gameObject()) == canvas.get())
            canvas->fitToScreen(screen);
    // Outer lists first: a list's size can depend on its rows' layout only through sizes they already have.
    std::vector<std::pair<int, LayoutGroup*>> active;
    for (const auto& group : groups)
        if (group->isActiveAndEnabled() && !group->isDestroying()) active.emplace_back(depthOf(group->gameObject()), group.get());
    // Groups of equal depth keep the order in which they were tracked.
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, group] : active) {
        if (const RectTransform* area = RectTransform::of(group->gameObject())) area->refresh();
        // The fitter runs before layoutNow(), so the group arranges its children after its own
        // size has been fitted.
        if (auto* fitter = group->gameObject().getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fitNow();
        group->layoutNow();
    }
    // Parents before children, so that each element only needs itself brought in line.
    byDepth.clear();
    for (const auto& area : rects)
        if (area->gameObject().activeInHierarchy()) byDepth.emplace_back(depthOf(area->gameObject()), area.get());
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, area] : byDepth) area->refreshSelf();
}

void UiSystem::setFocus(InputField* field) {
    InputField* previous = focused.get();
    // The new field is stored before the old one is deactivated, so a clearFocus(previous) during
    // deactivate() no longer matches and leaves the new focus alone. Passing null just ends the
    // current edit.
    focused = field;
    if (previous && previous != field) previous->deactivate();
}

void UiSystem::clearFocus(InputField* field) {
    // A field that has already lost the focus cannot take it from its successor.
    if (focused.get() == field) focused.reset();
}

void UiSystem::input(engine::Engine& engine) {
    input::InputSystem& raw = input::InputSystem::of(engine);
    // What changed after the last frame was drawn matters only where a finger lands.
    if (raw.touch()) layout(engine);
    // This runs without a touch too; the hit test is handed over as a callback, so the raycast is
    // made only if the dispatcher asks for it.
    pointer.process(raw.touch(), engine.time().realtimeSinceStartup(), [&](Vector2 point) -> engine::GameObject* {
        Graphic* g = raycast(engine, point);
        return g ? &g->gameObject() : nullptr;
    });
    while (raw.keyboard().hasEvents()) {
        const input::KeyEvent key = raw.keyboard().take();
        // The focus is read again for each key, as handling one may change it. Keys taken without
        // a focused field are dropped, so they do not reach a field focused later.
        InputField* field = focused.get();
        if (!field) continue;
        switch (key.kind) {
            case input::KeyEvent::Kind::Text: field->typeText(key.text); break;
            case input::KeyEvent::Kind::Backspace: field->backspace(); break;
            case input::KeyEvent::Kind::Submit: field->submit(); break;
            case input::KeyEvent::Kind::Delete: field->deleteForward(); break;
            case input::KeyEvent::Kind::Left: field->moveCaret(-1, key.extend); break;
            case input::KeyEvent::Kind::Right: field->moveCaret(1, key.extend); break;
            case input::KeyEvent::Kind::Home: field->moveCaretToStart(key.extend); break;
            case input::KeyEvent::Kind::End: field->moveCaretToEnd(key.extend); break;
            case input::KeyEvent::Kind::SelectAll: field->selectAll(); break;
            case input::KeyEvent::Kind::Paste: field->paste(key.text); break;
        }
    }
}

void UiSystem::render(engine::Engine& engine) { layout(engine); }

UiSystem* UiSystem::of(engine::Engine& engine) { return engine.findSystem<UiSystem>(); }

}  // namespace platform::ui
