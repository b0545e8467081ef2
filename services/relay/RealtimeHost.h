#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "services/relay/RealtimeEndpoint.h"
#include "services/relay/RealtimeOutput.h"

namespace services::relay {

class RealtimeHostSession;

// Carries one realtime service core over WebSockets: every connection, frame and tick reaches the core on
// one strand, so the core needs no locks, while the sockets read and write on all the server's I/O threads.
class RealtimeHost : public RealtimeOutput {
public:
    // Holds the loop: the host's strand and timer must not outlive it, and the host may outlive the server.
    RealtimeHost(std::shared_ptr<boost::asio::io_context> loop, std::chrono::milliseconds tickInterval,
                 std::size_t maxQueuedBytes = 1024 * 1024);
    ~RealtimeHost() override;

    // The core must be set before the first connection.
    void setEndpoint(RealtimeEndpoint& core);

    // From any thread: a connection whose HTTP upgrade request has been read.
    void accept(boost::asio::ip::tcp::socket socket, boost::beast::http::request<boost::beast::http::string_body> request);

    // Runs the call on the strand and waits for it; the way tests and the admin switch reach the core.
    void call(const std::function<void()>& work);

    // Closes every connection and stops the ticks; waits until done. Call it while the io_context's owner
    // still exists (the HTTP server's stop handler does); later calls do nothing.
    void stop();

    // RealtimeOutput, called by the core on the strand.
    void send(SessionId session, const std::string& frame) override;
    void close(SessionId session, bool graceful) override;

    // Used by the sessions.
    // Each keeps the session alive until the core has heard it, which stop() waits for.
    void sessionOpened(std::shared_ptr<RealtimeHostSession> session);
    void frameArrived(std::shared_ptr<RealtimeHostSession> session, std::string frame);
    void sessionEnded(std::shared_ptr<RealtimeHostSession> session);
    boost::asio::strand<boost::asio::io_context::executor_type>& strand() { return executor; }

private:
    void scheduleTick();

    std::shared_ptr<boost::asio::io_context> loop;
    boost::asio::io_context& io;
    boost::asio::strand<boost::asio::io_context::executor_type> executor;
    boost::asio::steady_timer ticker;
    std::chrono::milliseconds tickInterval;
    std::size_t maxQueuedBytes;
    RealtimeEndpoint* core = nullptr;
    std::map<SessionId, std::shared_ptr<RealtimeHostSession>> sessions;
    SessionId lastId = 0;
    bool stopped = false;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> everAccepted{false};
    bool ticking = false;
    std::atomic<bool> tickPending{false};
    // Session objects still alive, handlers included; stop() waits for them, since they refer to the host.
    std::shared_ptr<std::atomic<int>> liveSessions = std::make_shared<std::atomic<int>>(0);
};

}  // namespace services::relay
