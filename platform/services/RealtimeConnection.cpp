/*
 * Runs one WebSocket at a time through a Link, which resolves, connects, shakes hands and then
 * reads in a loop, each step's handler starting the next. No handler runs unless the io_context is
 * polled. RealtimeConnection queues frames in the Link's outbox, takes arrived ones from its inbox
 * and, in update, checks the time limits and sends pings. Pending handlers hold a shared pointer
 * to their Link, so close can let go of it while the last operations finish. Call takeFrames
 * before takeEnding, since takeEnding discards the Link with whatever is still in its inbox.
 */
#include "platform/services/RealtimeConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

#include "platform/engine/Log.h"
#include "platform/services/RealtimeCodec.h"
#include "platform/services/RelayProtocol.h"

namespace platform::services {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

// The state of one connection attempt. Handlers hold it, so a closed attempt can finish in the background
// without touching the next one.
struct RealtimeConnection::Link : std::enable_shared_from_this<RealtimeConnection::Link> {
    explicit Link(boost::asio::io_context& io) : resolver(io), socket(io) {}

    tcp::resolver resolver;
    websocket::stream<beast::tcp_stream> socket;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    std::vector<std::string> inbox;
    std::string host;
    std::string path;
    State state = State::Connecting;
    Ending ending = Ending::None;
    Clock::time_point lastHeard;
    // True while a write or the closing handshake is under way; a Beast stream allows just one of
    // these at a time.
    bool writing = false;
    bool closing = false;
    // Set once the owner has let go, so that a connect or handshake finishing later does not open
    // the link.
    bool detached = false;

    void start(const RealtimeAddress& address) {
        host = address.host + ":" + std::to_string(address.port);
        path = address.path;
        resolver.async_resolve(address.host, std::to_string(address.port),
                               [self = shared_from_this()](beast::error_code error, tcp::resolver::results_type results) {
                                   if (error) return self->end(Ending::ConnectFailed);
                                   self->connect(results);
                               });
    }

    void connect(const tcp::resolver::results_type& results) {
        beast::get_lowest_layer(socket).async_connect(
            results, [self = shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                if (error || self->detached) return self->end(Ending::ConnectFailed);
                beast::get_lowest_layer(self->socket).socket().set_option(tcp::no_delay(true));
                self->socket.binary(true);
                self->socket.read_message_max(RealtimeCodec::kMaxFrameBytes);
                self->socket.async_handshake(self->host, self->path, [self](beast::error_code error) {
                    if (error || self->detached) return self->end(Ending::ConnectFailed);
                    self->state = State::Open;
                    // Starts the silence count here; left at the clock's epoch, it could make the
                    // next update end the link as timed out.
                    self->lastHeard = Clock::now();
                    self->read();
                    self->write();
                });
            });
    }

    void read() {
        socket.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->end(Ending::Lost);
            const auto data = self->buffer.cdata();
            self->inbox.emplace_back(static_cast<const char*>(data.data()), data.size());
            self->buffer.consume(self->buffer.size());
            self->lastHeard = Clock::now();
            self->read();
        });
    }

    // Called after a send, after the handshake and after a finished write. With two sends in a row
    // on an idle open link, the first starts a write, the second only queues, and the first's
    // handler then sends it.
    void write() {
        if (state != State::Open || writing) return;
        if (outbox.empty()) {
            if (closing) {
                writing = true;
                socket.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
                    self->writing = false;
                    self->end(Ending::None);
                });
            }
            return;
        }
        writing = true;
        // The buffer only points at the front string, so that string stays in the queue until the
        // handler runs; adding to the back of a deque does not move it.
        socket.async_write(boost::asio::buffer(outbox.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->writing = false;
            if (error || self->state == State::Closed) {
                self->outbox.clear();
                return self->end(Ending::Lost);
            }
            self->outbox.pop_front();
            self->write();
        });
    }

    void drop() {
        beast::error_code ignored;
        resolver.cancel();
        beast::get_lowest_layer(socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(socket).socket().close(ignored);
    }

    // The first reason stands: cancelled operations that report later find the state Closed and
    // change nothing.
    void end(Ending why) {
        if (state == State::Closed) return;
        state = State::Closed;
        ending = why;
        // A write under way still reads its frame; the write's end clears the rest.
        if (!writing) outbox.clear();
        drop();
    }
};

RealtimeConnection::RealtimeConnection(boost::asio::io_context& io, RealtimeTimeouts timeouts)
    : io(io), timeouts(timeouts) {}

RealtimeConnection::~RealtimeConnection() { close(false); }

void RealtimeConnection::open(const RealtimeAddress& address) {
    close(false);
    link = std::make_shared<Link>(io);
    openedAt = Clock::now();
    // The first ping falls due one interval after open, not after the handshake: with the default
    // 1000 ms and a connect that took 1200 ms, the first update of the open link sends it.
    lastPingSent = openedAt;
    lastRoundTripMs = 0;
    link->start(address);
}

void RealtimeConnection::send(std::string frame) {
    if (!link || link->state == State::Closed || isMuted) return;
    link->outbox.push_back(std::move(frame));
    link->write();
}

void RealtimeConnection::close(bool graceful) {
    if (!link) return;
    link->detached = true;
    // Only an open link can close gracefully; while it is still connecting, the queued frames are
    // discarded.
    if (graceful && link->state == State::Open) {
        link->closing = true;
        link->write();
    } else {
        link->end(Ending::None);
    }
    link.reset();
}

void RealtimeConnection::update(Clock::time_point now) {
    if (!link || link->state == State::Closed) return;
    if (isMuted) return;  // a frozen client notices nothing either
    if (link->state == State::Connecting) {
        if (now - openedAt > timeouts.connect) link->end(Ending::ConnectFailed);
        return;
    }
    if (now - link->lastHeard > timeouts.serverSilence) {
        engine::Log::warning("realtime: the service at " + link->host + " stopped answering");
        link->end(Ending::TimedOut);
        return;
    }
    if (now - lastPingSent >= timeouts.pingInterval) {
        lastPingSent = now;
        const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        // The Ping carries the time in milliseconds, cut to 32 bits. takeFrames subtracts the
        // stamp in a Pong from the time it handles it: a stamp of 1000 and a clock at 1045 give
        // 45.
        send(RealtimeCodec::encode({RelayOp::Ping, {RealtimeValue::ofInt(static_cast<int32_t>(stamp))}}));
    }
}

std::vector<std::string> RealtimeConnection::takeFrames() {
    if (!link) return {};
    std::vector<std::string> frames = std::move(link->inbox);
    link->inbox.clear();
    // Pongs only measure the round trip; the caller never sees them.
    std::erase_if(frames, [this](const std::string& frame) {
        // The first byte is the message code, so other frames need no decoding here. A malformed
        // Pong is removed too and leaves the round trip as it was; an empty frame is kept for the
        // caller.
        if (frame.empty() || static_cast<uint8_t>(frame[0]) != RelayOp::Pong) return false;
        const auto pong = RealtimeCodec::decode(frame);
        if (pong && pong->hasShape({RealtimeValue::Type::Int})) {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
            lastRoundTripMs = static_cast<int32_t>(now) - *pong->items[0].asInt();
        }
        return true;
    });
    return frames;
}

RealtimeConnection::Ending RealtimeConnection::takeEnding() {
    if (!link || link->state != State::Closed) return Ending::None;
    const Ending ending = link->ending;
    link.reset();
    return ending;
}

RealtimeConnection::State RealtimeConnection::state() const { return link ? link->state : State::Closed; }

}  // namespace platform::services
