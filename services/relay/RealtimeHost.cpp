#include "services/relay/RealtimeHost.h"

#include <boost/asio/post.hpp>

#include <future>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "services/relay/RealtimeHostSession.h"

namespace services::relay {

RealtimeHost::RealtimeHost(std::shared_ptr<boost::asio::io_context> loop, std::chrono::milliseconds tickInterval,
                           std::size_t maxQueuedBytes)
    : loop(std::move(loop)),
      io(*this->loop),
      executor(boost::asio::make_strand(io)),
      ticker(executor),
      tickInterval(tickInterval),
      maxQueuedBytes(maxQueuedBytes) {}

RealtimeHost::~RealtimeHost() { stop(); }

void RealtimeHost::setEndpoint(RealtimeEndpoint& endpoint) { core = &endpoint; }

void RealtimeHost::accept(boost::asio::ip::tcp::socket socket,
                          boost::beast::http::request<boost::beast::http::string_body> request) {
    everAccepted = true;
    boost::asio::post(executor, [this, socket = std::move(socket), request = std::move(request)]() mutable {
        // A stop that saw no connection yet never reaches the strand, so its request is checked too.
        if (stopped || stopRequested || !core) return;
        boost::system::error_code error;
        const auto protocol = socket.local_endpoint(error).protocol();
        if (error) return;
        // Each socket gets a strand of its own, so one session's handlers never overlap.
        boost::asio::ip::tcp::socket onStrand(boost::asio::make_strand(io), protocol, socket.release(error));
        if (error) return;
        // Events are small and latency matters more than packet count.
        onStrand.set_option(boost::asio::ip::tcp::no_delay(true), error);
        const SessionId id = ++lastId;
        auto session = std::make_shared<RealtimeHostSession>(id, std::move(onStrand), *this, liveSessions, maxQueuedBytes);
        sessions[id] = session;
        session->start(std::move(request));
        if (!ticking) {
            ticking = true;
            scheduleTick();
        }
    });
}

void RealtimeHost::call(const std::function<void()>& work) {
    // With the loop stopped no handler can run, so the work cannot race with one.
    if (executor.running_in_this_thread() || io.stopped()) return work();
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    boost::asio::post(executor, [work, done] {
        work();
        done->set_value();
    });
    finished.wait();
}

void RealtimeHost::stop() {
    // Only the first stop touches the loop: later ones may come after the server that owns it is gone.
    if (stopRequested.exchange(true)) return;
    // Without a connection ever handed over there is nothing to close, and the loop may never have run.
    if (!everAccepted) return;
    call([this] {
        stopped = true;
        ticker.cancel();
        auto open = sessions;
        for (auto& [id, session] : open) session->close(false);
        sessions.clear();
    });
    // The sessions' last handlers still refer to this host; let them finish.
    for (int i = 0; i < 2000 && !io.stopped() && (*liveSessions > 0 || tickPending); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void RealtimeHost::send(SessionId session, const std::string& frame) {
    if (const auto it = sessions.find(session); it != sessions.end()) it->second->send(frame);
}

void RealtimeHost::close(SessionId session, bool graceful) {
    if (const auto it = sessions.find(session); it != sessions.end()) it->second->close(graceful);
}

void RealtimeHost::sessionOpened(std::shared_ptr<RealtimeHostSession> session) {
    boost::asio::post(executor, [this, session] {
        if (core && !stopped) core->opened(session->sessionId(), RealtimeEndpoint::Clock::now());
    });
}

void RealtimeHost::frameArrived(std::shared_ptr<RealtimeHostSession> session, std::string frame) {
    boost::asio::post(executor, [this, session, frame = std::move(frame)] {
        if (core && !stopped) core->received(session->sessionId(), frame, RealtimeEndpoint::Clock::now());
    });
}

void RealtimeHost::sessionEnded(std::shared_ptr<RealtimeHostSession> session) {
    boost::asio::post(executor, [this, session] {
        sessions.erase(session->sessionId());
        if (core && !stopped) core->closed(session->sessionId(), RealtimeEndpoint::Clock::now());
    });
}

void RealtimeHost::scheduleTick() {
    ticker.expires_after(tickInterval);
    tickPending = true;
    ticker.async_wait([this](boost::system::error_code error) {
        tickPending = false;
        if (error || stopped) return;
        core->tick(RealtimeEndpoint::Clock::now());
        scheduleTick();
    });
}

}  // namespace services::relay
