#pragma once

#include "platform/engine/DateTime.h"

namespace platform::engine {

// Where the engine's clock gets real time and the calendar from: the system in the app, a hand-driven
// source (ManualTimeSource) in tests.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic seconds from an arbitrary origin; never goes back.
    virtual double realSeconds() const = 0;
    virtual DateTime utcNow() const = 0;
    virtual DateTime localNow() const = 0;
};

}  // namespace platform::engine
