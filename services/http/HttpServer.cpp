#include "services/http/HttpServer.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/strand.hpp>

#include <chrono>
#include <exception>
#include <future>

#include "services/http/HttpConnection.h"
#include "services/http/ServiceLog.h"

namespace services::http {

namespace asio = boost::asio;
using asio::ip::tcp;

// The listener lives on a strand of its own: its accept handlers and its close at stop never overlap, so no
// accept can be armed on a listener that another thread is closing.
HttpServer::HttpServer(HttpServerOptions options)
    : settings(std::move(options)), acceptor(asio::make_strand(*io)) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::addRoute(const std::string& method, const std::string& path, RouteHandler handler) {
    routes.emplace(path, Route{method, std::move(handler)});
}

void HttpServer::addPrefixRoute(const std::string& method, const std::string& pathPrefix, RouteHandler handler) {
    prefixRoutes.push_back({method, pathPrefix, std::move(handler)});
}

void HttpServer::addUpgradeHandler(const std::string& path, UpgradeHandler handler) {
    upgradeHandlers[path] = std::move(handler);
}

void HttpServer::addStopHandler(std::function<void()> handler) { stopHandlers.push_back(std::move(handler)); }

bool HttpServer::start() {
    if (isRunning) return true;
    boost::system::error_code error;
    const auto address = asio::ip::make_address(settings.address, error);
    if (error) {
        ServiceLog::error("http: not an address: " + settings.address);
        return false;
    }
    const tcp::endpoint endpoint(address, settings.port);
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        ServiceLog::error("http: cannot listen on " + settings.address + ":" + std::to_string(settings.port) + ": " +
                          error.message());
        acceptor.close(error);
        return false;
    }
    boundPort = acceptor.local_endpoint().port();
    isRunning = true;
    accepting = true;  // no I/O thread runs yet
    acceptNext();
    const int count = settings.threadCount > 0 ? settings.threadCount : 1;
    for (int i = 0; i < count; ++i) threads.emplace_back([this] { io->run(); });
    return true;
}

void HttpServer::stop() {
    if (!isRunning.exchange(false)) return;
    // Closed on the loop that owns it, and waited for: a listener left open would queue clients forever.
    auto listenerClosed = std::make_shared<std::promise<void>>();
    auto closed = listenerClosed->get_future();
    asio::post(acceptor.get_executor(), [this, listenerClosed] {
        accepting = false;
        if (acceptPause) acceptPause->cancel();
        boost::system::error_code ignored;
        acceptor.close(ignored);
        listenerClosed->set_value();
    });
    const bool closedOnItsStrand = closed.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    std::map<const void*, std::function<void()>> closing;
    {
        std::lock_guard lock(connectionsMutex);
        closing = openConnections;
    }
    for (auto& [key, closer] : closing) closer();
    for (auto& handler : stopHandlers) handler();
    {
        // The closes run on the I/O threads; wait for them so no client is left with a silent open socket.
        std::unique_lock lock(connectionsMutex);
        connectionsClosed.wait_for(lock, std::chrono::seconds(2), [this] { return openConnections.empty(); });
    }
    io->stop();
    for (auto& thread : threads) thread.join();
    threads.clear();
    if (!closedOnItsStrand) {
        // Every I/O thread was busy for the whole wait; with them gone no handler can race with the close.
        accepting = false;
        boost::system::error_code ignored;
        acceptor.close(ignored);
    }
}

// Runs on the listener's strand only (or in start() before any I/O thread).
void HttpServer::acceptNext() {
    acceptor.async_accept(asio::make_strand(*io), [this](boost::system::error_code error, tcp::socket socket) {
        // A connection that raced the stop is dropped: the socket closes as it goes out of scope.
        if (!accepting) return;
        if (error) {
            if (error == asio::error::operation_aborted) return;
            // Out of descriptors the next accept fails at once: pause, longer each time, instead of spinning.
            acceptBackoff = std::min<std::chrono::milliseconds>(std::max<std::chrono::milliseconds>(acceptBackoff * 2, std::chrono::milliseconds(10)),
                                                                std::chrono::milliseconds(1000));
            ServiceLog::warning("http: accept failed: " + error.message() + "; next try in " +
                                std::to_string(acceptBackoff.count()) + " ms");
            if (!acceptPause) acceptPause = std::make_unique<asio::steady_timer>(acceptor.get_executor());
            acceptPause->expires_after(acceptBackoff);
            acceptPause->async_wait([this](boost::system::error_code waited) {
                if (waited || !accepting) return;
                acceptNext();
            });
            return;
        }
        acceptBackoff = std::chrono::milliseconds(0);
        {
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<HttpConnection>(std::move(socket), *this)->start();
        }
        acceptNext();
    });
}

HttpResponse HttpServer::dispatch(const HttpRequest& request) const {
    const RouteHandler* handler = nullptr;
    bool pathKnown = false;
    const auto [first, last] = routes.equal_range(request.path);
    for (auto it = first; it != last; ++it) {
        pathKnown = true;
        if (it->second.method == request.method) handler = &it->second.handler;
    }
    if (!handler) {
        for (const auto& route : prefixRoutes) {
            if (request.path.compare(0, route.prefix.size(), route.prefix) != 0) continue;
            pathKnown = true;
            if (route.method == request.method) {
                handler = &route.handler;
                break;
            }
        }
    }
    if (!handler) {
        if (pathKnown) return HttpResponse::error(405, "MethodNotAllowed", 1000, "Method not allowed: " + request.method);
        return HttpResponse::error(404, "NotFound", 1000, "Unknown route: " + request.path);
    }
    try {
        return (*handler)(request);
    } catch (const std::exception& failure) {
        ServiceLog::error("http: handler for " + request.path + " failed: " + failure.what());
    } catch (...) {
        ServiceLog::error("http: handler for " + request.path + " failed");
    }
    return HttpResponse::error(500, "InternalServerError", 1000, "The server could not handle the request.");
}

const HttpServer::UpgradeHandler* HttpServer::upgradeHandlerFor(const std::string& path) const {
    const auto found = upgradeHandlers.find(path);
    return found == upgradeHandlers.end() ? nullptr : &found->second;
}

void HttpServer::track(const void* connection, std::function<void()> closer) {
    std::lock_guard lock(connectionsMutex);
    openConnections[connection] = std::move(closer);
}

void HttpServer::untrack(const void* connection) {
    std::lock_guard lock(connectionsMutex);
    openConnections.erase(connection);
    if (openConnections.empty()) connectionsClosed.notify_all();
}

}  // namespace services::http
