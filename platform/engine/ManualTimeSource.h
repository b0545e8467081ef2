#pragma once

#include "platform/engine/TimeSource.h"

namespace platform::engine {

// A clock that moves only when told to: tests advance it by a frame delta before each frame.
// The calendar moves with it, starting from a settable UTC date-time and local offset.
class ManualTimeSource : public TimeSource {
public:
    double realSeconds() const override { return seconds; }
    DateTime utcNow() const override { return utcAtZero.addSeconds(seconds); }
    DateTime localNow() const override { return utcNow().addSeconds(localOffsetMinutes * 60.0); }

    void advance(double deltaSeconds) {
        if (deltaSeconds > 0) seconds += deltaSeconds;
    }
    // The UTC date-time it reads now; later reads move on from it.
    void setUtcNow(const DateTime& utc) { utcAtZero = utc.addSeconds(-seconds); }
    void setLocalOffsetMinutes(int minutes) { localOffsetMinutes = minutes; }

private:
    double seconds = 0;
    DateTime utcAtZero{2024, 1, 1, 12, 0, 0, 0};
    int localOffsetMinutes = 0;
};

}  // namespace platform::engine
