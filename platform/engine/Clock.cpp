/*
 * Turns readings of the time source into frame deltas once per frame, in beginFrame, and adds the
 * game delta both to game time and to an accumulator that takeFixedStep drains.
 */
#include "platform/engine/Clock.h"

#include <algorithm>

namespace platform::engine {

Clock::Clock(const TimeSource& timeSource) : source(timeSource) {
    startReal = source.realSeconds();
    lastFrameReal = startReal;
}

float Clock::deltaTime() const {
    if (inFixedStep) return kFixedDeltaTime;
    return static_cast<float>(frameGameDelta);
}

double Clock::realtimeAsDouble() const { return source.realSeconds() - startReal; }

void Clock::beginFrame() {
    const double real = source.realSeconds();
    // A source that steps backwards gives a zero delta, not a negative one.
    frameRealDelta = std::max(0.0, real - lastFrameReal);
    lastFrameReal = real;
    // Capped before scaling: a 2 s stall at scale 0.5 adds 1/3 * 0.5, about 0.167 s, while the
    // unscaled delta still reports 2.
    frameGameDelta = std::min(frameRealDelta, static_cast<double>(kMaximumDeltaTime)) * scale;
    gameTime += frameGameDelta;
    fixedAccumulator += frameGameDelta;
    ++frames;
}

double Clock::takeFixedStep() {
    // A little slack so that 0.06 s of frames gives three steps despite rounding.
    constexpr double kSlack = 1e-7;
    // With 0.05 s saved up, two calls return a step and the third returns 0, leaving 0.01 for
    // later frames.
    if (fixedAccumulator + kSlack < kFixedDeltaTime) return 0;
    // The slack can allow a step slightly larger than what is left, so the remainder is held at 0.
    fixedAccumulator = std::max(0.0, fixedAccumulator - kFixedDeltaTime);
    return kFixedDeltaTime;
}

}  // namespace platform::engine
