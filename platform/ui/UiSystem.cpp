#include "platform/ui/UiSystem.h"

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

void layOut(engine::GameObject& object, Vector2 screen) {
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        engine::Component* c = object.component(i);
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !canvas->worldSpace && Canvas::rootOf(object) == canvas)
            canvas->fitToScreen(screen);
    }
    if (const RectTransform* area = RectTransform::of(object)) area->refresh();
    if (auto* fitter = object.getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fitNow();
    if (auto* group = object.getComponent<LayoutGroup>(); group && group->enabled()) group->layoutNow();
    for (int i = 0; i < object.childCount(); ++i) layOut(*object.child(i), screen);
}

}  // namespace

Graphic* UiSystem::raycast(const engine::Engine& engine, Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = UiRaycaster::raycastAll(engine, screenPoint, screenToWorld);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::layout(engine::Engine& engine) {
    for (int i = 0; i < engine.rootCount(); ++i) layOut(*engine.root(i), screen);
}

void UiSystem::setFocus(InputField* field) {
    InputField* previous = focused.get();
    focused = field;
    if (previous && previous != field) previous->deactivate();
}

void UiSystem::clearFocus(InputField* field) {
    if (focused.get() == field) focused.reset();
}

void UiSystem::input(engine::Engine& engine) {
    layout(engine);
    input::InputSystem& raw = input::InputSystem::of(engine);
    pointer.onPressLanding = [this](engine::GameObject* taker) {
        // A press anywhere but on the focused field ends its edit.
        InputField* field = focused.get();
        if (field && (!taker || &field->gameObject() != taker)) field->deactivate();
    };
    pointer.process(raw.touch(), engine.time().realtimeSinceStartup(), [&](Vector2 point) -> engine::GameObject* {
        Graphic* g = raycast(engine, point);
        return g ? &g->gameObject() : nullptr;
    });
    while (raw.keyboard().hasEvents()) {
        const input::KeyEvent key = raw.keyboard().take();
        InputField* field = focused.get();
        if (!field) continue;
        switch (key.kind) {
            case input::KeyEvent::Kind::Text: field->typeText(key.text); break;
            case input::KeyEvent::Kind::Backspace: field->backspace(); break;
            case input::KeyEvent::Kind::Submit: field->submit(); break;
        }
    }
}

void UiSystem::render(engine::Engine& engine) { layout(engine); }

UiSystem* UiSystem::of(engine::Engine& engine) { return engine.findSystem<UiSystem>(); }

}  // namespace platform::ui
