/*
 * Reduces the queued pointer events to at most one touch state per step. Without a live touch it
 * takes the next Down and leaves the rest queued; with one it takes events up to the first Up or
 * Cancel. Each call moves the phase on, so step belongs once in a frame.
 */
#include "platform/input/TouchTracker.h"

namespace platform::input {

namespace {

bool isOver(const std::optional<Touch>& touch) {
    return !touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled;
}

}  // namespace

void TouchTracker::step(PointerSource& source, double realTime) {
    if (isOver(current)) {
        current.reset();
        // Stray moves or releases without a press in front of them are noise.
        while (source.hasEvents() && source.peek().kind != PointerEvent::Kind::Down) source.take();
        if (!source.hasEvents()) return;
        const PointerEvent down = source.take();
        current = Touch{TouchPhase::Began, down.position, Vector2(), 0};
        lastChangeTime = realTime;
        return;
    }

    const Vector2 previous = current->position;
    Vector2 position = previous;
    std::optional<TouchPhase> ending;
    // Stopping at the ending leaves a following press queued: Down, Up, Down waiting together show
    // as Began, Ended, Began over three steps.
    while (source.hasEvents() && !ending) {
        const PointerEvent::Kind kind = source.peek().kind;
        const PointerEvent event = source.take();
        position = event.position;
        if (kind == PointerEvent::Kind::Up) ending = TouchPhase::Ended;
        if (kind == PointerEvent::Kind::Cancel) ending = TouchPhase::Cancelled;
    }

    const Vector2 delta = position - previous;
    const bool changed = ending || !(delta == Vector2());
    const TouchPhase phase = ending ? *ending : (changed ? TouchPhase::Moved : TouchPhase::Stationary);
    // Read before lastChangeTime moves on: a touch that began at 1.0, rested at 1.1 and moved at
    // 1.2 reports 0.2.
    const float sinceChange = static_cast<float>(realTime - lastChangeTime);
    current = Touch{phase, position, delta, sinceChange};
    if (changed) lastChangeTime = realTime;
}

}  // namespace platform::input
