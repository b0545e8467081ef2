#pragma once

#include <deque>

#include "platform/engine/Vector2.h"

namespace platform::input {

using engine::Vector2;

// One change of the pointer (mouse button or first finger) as the platform reports it.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vector2 position;
};

// The platform-neutral feed of the single pointer the game reads: the app pushes the mouse or the touch
// screen into it, tests push taps and drags. Events queue until the input stage of a frame takes them, so
// a press and release between two frames are not lost. Moves while nothing is pressed are dropped, and a
// press while pressed first releases, so the queue always reads as down, moves, up.
class PointerSource {
public:
    void press(Vector2 position);
    void moveTo(Vector2 position);
    void release(Vector2 position);
    void release() { release(lastPosition); }
    // The system took the touch away (focus lost, gesture stolen): ends it without a release.
    void cancel();

    bool isPressed() const { return pressed; }
    Vector2 position() const { return lastPosition; }

    bool hasEvents() const { return !queue.empty(); }
    const PointerEvent& peek() const { return queue.front(); }
    PointerEvent take();

private:
    std::deque<PointerEvent> queue;
    Vector2 lastPosition;
    bool pressed = false;
};

}  // namespace platform::input
