#pragma once

// The HTTP/1.1 server core every stand-in service shares (one port for all of them).
//
// How to use it from another services/ library:
//   services::http::HttpServer server({.address = "127.0.0.1", .port = 0});
//   server.addRoute("POST", "/Client/GetTime", [](const HttpRequest& request) { return HttpResponse::json(...); });
//   server.addPrefixRoute("GET", "/news/pictures/", handler);   // any path that starts with the prefix
//   server.addUpgradeHandler("/relay", [](UpgradedConnection connection) {
//       // connection.socket is the raw TCP socket, connection.request the parsed upgrade request and
//       // connection.buffer any bytes read past it; e.g.
//       //   auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(connection.socket));
//       //   ws->async_accept(connection.request, ...);
//       // The handler runs on one of the server's I/O threads and must not block; keep working with
//       // async operations on the socket's executor (they run on server.ioContext()).
//   });
//   server.start();          // false when the port cannot be bound
//   server.port();           // the bound port (useful with port 0)
//   server.addStopHandler([] { /* close the sockets your upgrade handler took over */ });
//   server.stop();           // closes the listener and every open connection, joins the threads
// Register everything before start(): the tables are read without locks afterwards.
// Route handlers run on the I/O threads, several at once; they must be thread-safe and should not block for long.
// Malformed requests, bodies over the limit, unknown paths and wrong methods are answered with the JSON error
// of HttpResponse::error and never reach a handler.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/http/HttpRequest.h"
#include "services/http/HttpResponse.h"

namespace services::http {

struct HttpServerOptions {
    std::string address = "127.0.0.1";  // loopback unless told otherwise
    std::uint16_t port = 0;              // 0: any free port
    int threadCount = 4;
    std::size_t bodyLimit = 64 * 1024;
    int idleTimeoutSeconds = 30;
};

// A connection the server hands over after a protocol upgrade request (WebSocket).
struct UpgradedConnection {
    boost::asio::ip::tcp::socket socket;
    boost::beast::http::request<boost::beast::http::string_body> request;
    boost::beast::flat_buffer buffer;
};

class HttpServer {
public:
    using RouteHandler = std::function<HttpResponse(const HttpRequest&)>;
    using UpgradeHandler = std::function<void(UpgradedConnection)>;

    explicit HttpServer(HttpServerOptions options = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void addRoute(const std::string& method, const std::string& path, RouteHandler handler);
    void addPrefixRoute(const std::string& method, const std::string& pathPrefix, RouteHandler handler);
    void addUpgradeHandler(const std::string& path, UpgradeHandler handler);
    // Called at stop(), before the I/O threads end, so upgrade handlers can close what they own.
    void addStopHandler(std::function<void()> handler);

    bool start();
    void stop();
    bool running() const { return isRunning; }
    std::uint16_t port() const { return boundPort; }
    const HttpServerOptions& options() const { return settings; }
    boost::asio::io_context& ioContext() { return *io; }
    // For whoever keeps strands, timers or sockets on the server's loop and may outlive the server: the loop
    // must outlive every object bound to it.
    std::shared_ptr<boost::asio::io_context> sharedIoContext() { return io; }

    // Used by the connections; not for route handlers.
    HttpResponse dispatch(const HttpRequest& request) const;
    const UpgradeHandler* upgradeHandlerFor(const std::string& path) const;
    void track(const void* connection, std::function<void()> closer);
    void untrack(const void* connection);

private:
    struct Route {
        std::string method;
        RouteHandler handler;
    };
    struct PrefixRoute {
        std::string method;
        std::string prefix;
        RouteHandler handler;
    };

    void acceptNext();

    HttpServerOptions settings;
    std::shared_ptr<boost::asio::io_context> io = std::make_shared<boost::asio::io_context>();
    boost::asio::ip::tcp::acceptor acceptor;
    bool accepting = false;  // read and written on the acceptor's strand only, once the I/O threads run
    // On the acceptor's strand too: the pause before the next accept after a failed one (out of descriptors).
    std::unique_ptr<boost::asio::steady_timer> acceptPause;
    std::chrono::milliseconds acceptBackoff{0};
    std::vector<std::thread> threads;
    std::multimap<std::string, Route> routes;
    std::vector<PrefixRoute> prefixRoutes;
    std::map<std::string, UpgradeHandler> upgradeHandlers;
    std::vector<std::function<void()>> stopHandlers;
    std::mutex connectionsMutex;
    std::map<const void*, std::function<void()>> openConnections;
    std::condition_variable connectionsClosed;
    std::atomic<bool> isRunning{false};
    std::uint16_t boundPort = 0;
};

}  // namespace services::http
