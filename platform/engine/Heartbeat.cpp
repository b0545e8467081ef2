/*
 * Logs a progress line each time the routine begun by start() finishes a wait.
 */
#include "platform/engine/Heartbeat.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

void Heartbeat::start() { startRoutine(run()); }

Routine Heartbeat::run() {
    // Read again each round: an interval set to 0 during a wait still gets one last beat.
    while (interval > 0) {
        co_await waitSeconds(interval);
        beat();
    }
}

void Heartbeat::beat() {
    ++beats;
    Log::info(message + ": frame " + std::to_string(time().frameCount()) + ", " +
              std::to_string(static_cast<int>(time().realtimeSinceStartup())) + " s, scene '" +
              engine().activeSceneName() + "'");
}

}  // namespace platform::engine
