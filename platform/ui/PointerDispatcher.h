#pragma once

#include <functional>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerEventData.h"

namespace platform::ui {

// Turns the frame's touch into pointer events. A press goes to the element under the point (the topmost
// that catches the pointer) and bubbles up its parents to the first object with a press handler (or, with
// none, a click handler); that object gets the release. The first object up from the pressed element with
// a drag handler takes the drag once the pointer has moved dragThreshold pixels from the press, and keeps
// every drag event until the release, wherever the pointer goes. A release over the pressed object's click
// handler is a click, unless a drag handed the press to another object first. Objects that became inactive
// or were destroyed since the press get nothing.
class PointerDispatcher {
public:
    using Hit = std::function<engine::GameObject*(Vector2 screenPoint)>;

    float dragThreshold = 10;
    // Presses on the same object within this many real seconds count up clickCount.
    float doubleClickTime = 0.3f;

    void process(const std::optional<input::Touch>& touch, float realTime, const Hit& hit);

    // The state of the touch in progress (empty objects when none).
    const PointerEventData& data() const { return current; }
    bool isPressed() const { return pressed; }
    // Called when a press lands, with the object that took it (or none), before the press handlers run.
    std::function<void(engine::GameObject*)> onPressLanding;

private:
    void press(Vector2 position, float realTime, const Hit& hit);
    void move(Vector2 position, Vector2 delta, const Hit& hit);
    void release(Vector2 position, Vector2 delta, bool cancelled, const Hit& hit);

    PointerEventData current;
    bool pressed = false;
    engine::Ref<engine::GameObject> lastPressed;
    float lastPressTime = -1000;
    int lastClickCount = 0;
};

}  // namespace platform::ui
