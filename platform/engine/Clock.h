#pragma once

#include <cstdint>

#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSource.h"

namespace platform::engine {

// The one clock the game reads: frame time, game time scaled by timeScale, real time, the frame count
// and the calendar. The engine moves it once per frame from its TimeSource; tests drive that source.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame game time will count, so that a stall does not fast-forward the game.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Clock(const TimeSource& source);

    // Game time in seconds: the sum of scaled frame deltas. Frozen while timeScale is 0.
    float time() const { return static_cast<float>(gameTime); }
    double timeAsDouble() const { return gameTime; }
    // Scaled duration of the current frame; during fixed steps, kFixedDeltaTime (scaled).
    float deltaTime() const;
    float unscaledDeltaTime() const { return static_cast<float>(frameRealDelta); }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Unscaled seconds since the engine started, read live from the source (not per frame).
    float realtimeSinceStartup() const { return static_cast<float>(realtimeAsDouble()); }
    double realtimeAsDouble() const;
    // Number of frames begun so far: 0 before the first frame, 1 during the first.
    int64_t frameCount() const { return frames; }

    float timeScale() const { return scale; }
    // Negative values count as 0.
    void setTimeScale(float value) { scale = value < 0 ? 0 : value; }

    DateTime utcNow() const { return source.utcNow(); }
    DateTime now() const { return source.localNow(); }

    // Engine side.
    void beginFrame();
    void setInFixedStep(bool inStep) { inFixedStep = inStep; }
    // Game seconds of this frame that fixed steps have not used yet.
    double takeFixedStep();

private:
    const TimeSource& source;
    double startReal = 0;
    double lastFrameReal = 0;
    double gameTime = 0;
    double frameRealDelta = 0;
    double frameGameDelta = 0;
    double fixedAccumulator = 0;
    int64_t frames = 0;
    float scale = 1;
    bool inFixedStep = false;
};

}  // namespace platform::engine
