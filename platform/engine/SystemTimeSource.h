#pragma once

#include "platform/engine/TimeSource.h"

namespace platform::engine {

// The machine's monotonic clock and its wall clock in UTC and in the local zone.
class SystemTimeSource : public TimeSource {
public:
    double realSeconds() const override;
    DateTime utcNow() const override;
    DateTime localNow() const override;
};

}  // namespace platform::engine
