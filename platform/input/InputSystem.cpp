/*
 * Each input() call advances the touch tracker by one step, from the pointer source and the
 * engine's real-time clock.
 */
#include "platform/input/InputSystem.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace platform::input {

void InputSystem::input(engine::Engine& engine) { tracker.step(pointerSource, engine.time().realtimeAsDouble()); }

InputSystem& InputSystem::of(engine::Engine& engine) {
    if (InputSystem* existing = engine.findSystem<InputSystem>()) return *existing;
    // The cast holds because the system added here is an InputSystem.
    return static_cast<InputSystem&>(engine.addSystem(std::make_unique<InputSystem>(), kOrder));
}

}  // namespace platform::input
