#pragma once

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RealtimeConnection.h"
#include "platform/services/RealtimeDisconnectCause.h"
#include "platform/services/RealtimeMessage.h"

namespace platform::services {

// What the chat and relay clients share: their connection and its io_context, the message codec on both
// ways, and how the connection's end is told as a disconnect cause.
class RealtimeSession {
public:
    // `serviceName` starts this session's log lines. Polls an io_context of its own.
    RealtimeSession(std::string serviceName, RealtimeTimeouts timeouts);
    // Shares the caller's io_context, which the caller polls.
    RealtimeSession(std::string serviceName, RealtimeTimeouts timeouts, boost::asio::io_context& sharedIo);
    ~RealtimeSession();
    RealtimeSession(const RealtimeSession&) = delete;
    RealtimeSession& operator=(const RealtimeSession&) = delete;

    RealtimeConnection& connection() { return link; }
    const RealtimeConnection& connection() const { return link; }

    // Forgets a cause the service gave on the last connection.
    void open(const RealtimeAddress& address);
    void send(uint8_t code, std::vector<RealtimeValue> items);

    // Runs the own io_context and lets the connection catch up.
    void poll();
    // Hands every well-formed message that arrived to `handle`, in order; malformed ones are logged and dropped.
    void receive(const std::function<void(const RealtimeMessage&)>& handle);
    // The cause of an end the connection came to by itself, once.
    std::optional<DisconnectCause> takeEnding();
    // The service's own word on why it is about to close the connection: [Int cause].
    void noteDisconnecting(const RealtimeMessage& message);

private:
    std::string name;
    std::unique_ptr<boost::asio::io_context> ownIo;
    boost::asio::io_context& io;
    RealtimeConnection link;
    std::optional<DisconnectCause> noticedCause;
};

}  // namespace platform::services
