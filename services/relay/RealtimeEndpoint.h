#pragma once

#include <chrono>
#include <string_view>

#include "services/relay/RealtimeOutput.h"

namespace services::relay {

// A realtime service core as its transport drives it; every call comes from one strand.
class RealtimeEndpoint {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~RealtimeEndpoint() = default;
    virtual void opened(SessionId session, Clock::time_point now) = 0;
    virtual void received(SessionId session, std::string_view frame, Clock::time_point now) = 0;
    virtual void closed(SessionId session, Clock::time_point now) = 0;
    virtual void tick(Clock::time_point now) = 0;
};

}  // namespace services::relay
