#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "services/chat/ChatService.h"
#include "services/http/HttpServer.h"
#include "services/relay/RealtimeHost.h"
#include "services/relay/RelayService.h"

namespace services::relay {

struct RealtimeServerSettings {
    RelaySettings relay;
    services::chat::ChatSettings chat;
    std::chrono::milliseconds tickInterval{20};
    // What may wait to be sent to one connection; a connection that reads too little to keep under it is dropped.
    std::size_t maxQueuedBytes = 1024 * 1024;
    bool adminSwitch = true;  // the loopback-only fault route "/admin/realtime/fault"
};

// The room relay and the chat service on the services' HTTP server: WebSocket upgrades on their paths,
// and the fault switch for tests. Create before the HTTP server starts; the server's stop closes them.
class RealtimeServer {
public:
    RealtimeServer(services::http::HttpServer& http, RealtimeSessionCheck& sessionCheck, RealtimeServerSettings settings = {},
                   RelayMatchReport* matchReport = nullptr);
    ~RealtimeServer();
    RealtimeServer(const RealtimeServer&) = delete;
    RealtimeServer& operator=(const RealtimeServer&) = delete;

    void stop();

    // Faults between players (back-end ids); each takes effect before it returns.
    void dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer);
    void delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer, std::chrono::milliseconds delay);
    bool cutConnection(const std::string& player);
    bool stopAnswering(const std::string& player, std::chrono::milliseconds duration);

    std::optional<RelayService::RoomSummary> room(const std::string& name);
    size_t roomCount();
    size_t relayConnections();
    size_t chatConnections();

private:
    services::http::HttpResponse adminFault(const services::http::HttpRequest& request);

    // Lets the HTTP server's stop handler tell whether this object still exists.
    std::shared_ptr<std::atomic<RealtimeServer*>> self;
    RealtimeHost relayHost;
    RealtimeHost chatHost;
    RelayService relayCore;
    services::chat::ChatService chatCore;
};

}  // namespace services::relay
