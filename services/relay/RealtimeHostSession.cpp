/*
 * Runs one WebSocket from handshake to end on the session's own strand. After the handshake a read
 * loop passes whole frames to the host, while sent frames wait in an outbox that is written one at
 * a time. The flags and the outbox have no lock, so they may be touched only on the strand; calls
 * from outside are posted there. Each pending handler holds a shared pointer to the session, which
 * is destroyed once the last one has gone. Every way of ending passes through finished(), which
 * tells the host.
 */
#include "services/relay/RealtimeHostSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/engine/Log.h"
#include "platform/services/RealtimeCodec.h"
#include "services/relay/RealtimeHost.h"

namespace services::relay {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

RealtimeHostSession::RealtimeHostSession(SessionId id, boost::asio::ip::tcp::socket socket, RealtimeHost& host,
                                         std::shared_ptr<std::atomic<int>> liveCount, std::size_t maxQueuedBytes)
    : id(id),
      host(host),
      liveCount(std::move(liveCount)),
      strand(socket.get_executor()),
      socket(std::move(socket)),
      maxQueuedBytes(maxQueuedBytes) {
    // The host's stop() polls this count and waits for it to reach zero, so it must cover the
    // object's whole life; the destructor takes it down again.
    ++*this->liveCount;
}

RealtimeHostSession::~RealtimeHostSession() { --*liveCount; }

void RealtimeHostSession::start(beast::http::request<beast::http::string_body> request) {
    // shared_from_this() needs an owning shared_ptr to exist already, so this cannot be done in
    // the constructor.
    boost::asio::post(strand, [self = shared_from_this(), request = std::move(request)]() mutable {
        self->accept(std::move(request));
    });
}

void RealtimeHostSession::accept(beast::http::request<beast::http::string_body> request) {
    socket.binary(true);
    socket.read_message_max(platform::services::RealtimeCodec::kMaxFrameBytes);
    // The core runs its own time-outs with its own notice; the WebSocket's own would close silently.
    socket.set_option(websocket::stream_base::timeout{std::chrono::seconds(30), beast::websocket::stream_base::none(), false});
    socket.async_accept(request, [self = shared_from_this()](beast::error_code error) {
        if (error) {
            platform::engine::Log::warning("realtime: WebSocket handshake failed: " + error.message());
            return self->finished();
        }
        self->accepted = true;
        // Reported before the first read starts: both events are posted to the host's strand in
        // this order, so the core hears of the session before any of its frames.
        self->host.sessionOpened(self);
        self->readNext();
        // Picks up a graceful close requested during the handshake, since writeNext() does nothing
        // until accepted is set.
        self->writeNext();
    });
}

void RealtimeHostSession::readNext() {
    socket.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->finished();
        // A flat buffer keeps the message in one contiguous block, so a single copy takes all of
        // it. It must then be emptied, or the next message would be appended to this one.
        const auto data = self->buffer.cdata();
        std::string frame(static_cast<const char*>(data.data()), data.size());
        self->buffer.consume(self->buffer.size());
        self->host.frameArrived(self, std::move(frame));
        if (!self->done) self->readNext();
    });
}

void RealtimeHostSession::send(std::string frame) {
    boost::asio::post(strand, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        // Once a graceful close is requested, later frames are dropped, so the outbox can only
        // shrink towards the close.
        if (self->done || self->closeAfterWrites) return;
        // Counted in bytes: a few large frames cost as much memory as many small ones.
        if (self->queuedBytes + frame.size() > self->maxQueuedBytes) {
            // The frame being written still counts. With a limit of 1,048,576 bytes and 1,048,000
            // waiting, a frame of 576 bytes still fits, but one of 577 ends the session.
            platform::engine::Log::warning("realtime: session " + std::to_string(self->id) + " reads too little of what it is sent (" +
                                           std::to_string(self->queuedBytes) + " bytes waiting); dropping it");
            return self->closeNow();
        }
        self->queuedBytes += frame.size();
        self->outbox.push_back(std::move(frame));
        self->writeNext();
    });
}

void RealtimeHostSession::writeNext() {
    // A WebSocket stream allows only one write at a time. A call made during a write can simply
    // return, because that write's handler calls writeNext() again.
    if (!accepted || writing || done) return;
    if (outbox.empty()) {
        if (closeAfterWrites) {
            // Stays set during the closing handshake, so that another call cannot start a second
            // close or a write.
            writing = true;
            socket.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
                self->writing = false;
                self->closeNow();
            });
        }
        return;
    }
    writing = true;
    // The buffer only points at the front string. Appending to a deque leaves its existing
    // elements in place, so send() may queue more meanwhile, but the front must not be popped
    // before the handler runs.
    socket.async_write(boost::asio::buffer(outbox.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->writing = false;
        if (error || self->done) {
            self->outbox.clear();
            self->queuedBytes = 0;
            return self->closeNow();
        }
        self->queuedBytes -= self->outbox.front().size();
        self->outbox.pop_front();
        self->writeNext();
    });
}

void RealtimeHostSession::close(bool graceful) {
    boost::asio::post(strand, [self = shared_from_this(), graceful] {
        if (self->done) return;
        if (!graceful) return self->closeNow();
        self->closeAfterWrites = true;
        self->writeNext();
    });
}

void RealtimeHostSession::closeNow() {
    beast::error_code ignored;
    // Errors are ignored because the connection may already be down. Closing makes a pending read
    // or write complete with an error, which releases its hold on the session.
    beast::get_lowest_layer(socket).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(socket).socket().close(ignored);
    finished();
}

void RealtimeHostSession::finished() {
    // A failed read, a failed write and a close can each arrive here for the same session; only
    // the first reports the end to the host.
    if (done) return;
    done = true;
    // A write under way still reads its frame; the write's end clears the rest.
    if (!writing) {
        outbox.clear();
        queuedBytes = 0;
    }
    host.sessionEnded(shared_from_this());
}

}  // namespace services::relay
