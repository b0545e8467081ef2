#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "services/relay/RealtimeOutput.h"

namespace services::relay {

class RealtimeHost;

// One client's WebSocket on the server, on a strand of its own; what it reads goes to the host's core strand.
class RealtimeHostSession : public std::enable_shared_from_this<RealtimeHostSession> {
public:
    RealtimeHostSession(SessionId id, boost::asio::ip::tcp::socket socket, RealtimeHost& host,
                        std::shared_ptr<std::atomic<int>> liveCount, std::size_t maxQueuedBytes);
    ~RealtimeHostSession();

    void start(boost::beast::http::request<boost::beast::http::string_body> request);
    SessionId sessionId() const { return id; }
    // From any thread; the work runs on the session's own strand.
    void send(std::string frame);
    // graceful: after the frames already queued, with a normal WebSocket close.
    void close(bool graceful);

private:
    void accept(boost::beast::http::request<boost::beast::http::string_body> request);
    void readNext();
    void writeNext();
    void closeNow();
    void finished();

    SessionId id;
    RealtimeHost& host;
    std::shared_ptr<std::atomic<int>> liveCount;
    boost::asio::any_io_executor strand;  // the socket's; kept apart so other threads never touch the socket
    boost::beast::websocket::stream<boost::beast::tcp_stream> socket;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    std::size_t queuedBytes = 0;  // of the frames in the outbox
    std::size_t maxQueuedBytes;
    bool accepted = false;
    bool writing = false;
    bool closeAfterWrites = false;
    bool done = false;
};

}  // namespace services::relay
