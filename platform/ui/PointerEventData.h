#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform::ui {

using engine::Vector2;

// What a pointer event tells its handler. Positions are screen pixels, (0, 0) at the lower left.
struct PointerEventData {
    Vector2 position;
    // Movement since the previous event of this touch.
    Vector2 delta;
    Vector2 pressPosition;
    // The element the pointer is over now (the topmost that catches it), and the one pressed at first.
    engine::Ref<engine::GameObject> pointerCurrent;
    engine::Ref<engine::GameObject> rawPointerPress;
    // The object that took the press (it gets the release), and the one that takes the drag.
    engine::Ref<engine::GameObject> pointerPress;
    engine::Ref<engine::GameObject> pointerDrag;
    bool dragging = false;
    // False once a drag moved the press to another object; the release then clicks nothing.
    bool eligibleForClick = false;
    // 2 for the second press on the same object within the double-click time, and so on.
    int clickCount = 0;
    // Real seconds of the last press.
    float clickTime = 0;
    // A handler may mark the event used; a scroll view that forwards a drag reads it.
    bool used = false;

    // The data of the event a pointer handler called by name is running for; empty data outside one.
    static const PointerEventData& current();

    // Makes `data` the current event while it lives.
    class Scope {
    public:
        explicit Scope(const PointerEventData& data);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const PointerEventData* previous;
    };
};

}  // namespace platform::ui
