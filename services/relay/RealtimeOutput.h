#pragma once

#include <cstdint>
#include <string>

namespace services::relay {

using SessionId = std::uint64_t;

// Where the relay and chat cores send their frames; the WebSocket host in the server, a recorder in tests.
class RealtimeOutput {
public:
    virtual ~RealtimeOutput() = default;
    virtual void send(SessionId session, const std::string& frame) = 0;
    // graceful: the frames already sent go out first and the WebSocket closes normally;
    // otherwise the connection is dropped at once, as a network fault would.
    virtual void close(SessionId session, bool graceful) = 0;
};

}  // namespace services::relay
