#pragma once

#include <optional>

#include "platform/engine/FrameSystem.h"
#include "platform/input/KeyboardSource.h"
#include "platform/input/PointerSource.h"
#include "platform/input/TouchTracker.h"

namespace platform::engine {
class Engine;
}

namespace platform::input {

// The raw input of the game: the app or a test feeds pointer() and keyboard(); at the start of every frame
// the touch of that frame is worked out, and game code reads it with touchCount() and getTouch() (as the
// main menu's swipe does) while the UI system turns the same touch into pointer events.
class InputSystem : public engine::FrameSystem {
public:
    // Runs before the UI system, which reads the touch in the same stage.
    static constexpr int kOrder = -200;

    PointerSource& pointer() { return pointerSource; }
    KeyboardSource& keyboard() { return keyboardSource; }

    int touchCount() const { return tracker.touchCount(); }
    // The first touch; only valid while touchCount() is 1.
    const Touch& getTouch() const { return *tracker.touch(); }
    const std::optional<Touch>& touch() const { return tracker.touch(); }

    void input(engine::Engine& engine) override;

    // The engine's input system, added on first use.
    static InputSystem& of(engine::Engine& engine);

private:
    PointerSource pointerSource;
    KeyboardSource keyboardSource;
    TouchTracker tracker;
};

}  // namespace platform::input
