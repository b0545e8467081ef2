/*
 * Filters raw pointer calls through the pressed flag so that only changes belonging to a press
 * reach the queue.
 */
#include "platform/input/PointerSource.h"

namespace platform::input {

void PointerSource::press(Vector2 position) {
    if (pressed) release(lastPosition);
    pressed = true;
    lastPosition = position;
    queue.push_back({PointerEvent::Kind::Down, position});
}

void PointerSource::moveTo(Vector2 position) {
    // The position is stored even when nothing is queued, so position() also follows an unpressed
    // mouse.
    if (!pressed || position == lastPosition) {
        lastPosition = position;
        return;
    }
    lastPosition = position;
    queue.push_back({PointerEvent::Kind::Move, position});
}

void PointerSource::release(Vector2 position) {
    if (!pressed) return;
    pressed = false;
    lastPosition = position;
    queue.push_back({PointerEvent::Kind::Up, position});
}

void PointerSource::cancel() {
    if (!pressed) return;
    pressed = false;
    queue.push_back({PointerEvent::Kind::Cancel, lastPosition});
}

PointerEvent PointerSource::take() {
    // The queue must hold an event here, since front() on an empty deque is undefined; check
    // hasEvents() first.
    PointerEvent event = queue.front();
    queue.pop_front();
    return event;
}

}  // namespace platform::input
