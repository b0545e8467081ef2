#pragma once

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

struct RealtimeAddress {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::string path;
};

struct RealtimeTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds pingInterval{1000};
    std::chrono::milliseconds serverSilence{10000};  // nothing heard for this long: the client's own time-out
};

// One WebSocket to a realtime service, driven by polling its io_context: nothing here ever waits.
// Keeps itself alive with pings and notices a service that stopped answering.
class RealtimeConnection {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Closed, Connecting, Open };
    enum class Ending { None, ConnectFailed, Lost, TimedOut };

    RealtimeConnection(boost::asio::io_context& io, RealtimeTimeouts timeouts);
    ~RealtimeConnection();
    RealtimeConnection(const RealtimeConnection&) = delete;
    RealtimeConnection& operator=(const RealtimeConnection&) = delete;

    void open(const RealtimeAddress& address);
    // Queued while connecting, sent in order once open.
    void send(std::string frame);
    // Ends the connection from this side; a graceful close sends what is queued first.
    void close(bool graceful);

    // Call after polling the io_context: sends a due ping, notices silence and takes what arrived.
    void update(Clock::time_point now);
    std::vector<std::string> takeFrames();
    // How the connection ended by itself, once; None while it lives or after close().
    Ending takeEnding();

    State state() const;
    int roundTripMs() const { return lastRoundTripMs; }

    // Tests of a client that stops answering: no pings and no frames leave, and no silence is noticed, while set.
    void setMuted(bool muted) { isMuted = muted; }

private:
    struct Link;

    boost::asio::io_context& io;
    RealtimeTimeouts timeouts;
    std::shared_ptr<Link> link;
    Clock::time_point openedAt;
    Clock::time_point lastPingSent;
    int lastRoundTripMs = 0;
    bool isMuted = false;
};

}  // namespace platform::services
