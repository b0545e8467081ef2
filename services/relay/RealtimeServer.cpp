/*
 * Puts the relay and chat cores on the HTTP server, each behind a host with its own strand.
 * Upgraded connections go to the host for their path, which feeds its core. Public calls that
 * query a core or inject a fault run through the host's call(), so they never overlap the core's
 * own events. The admin route turns a JSON request into one of those fault calls.
 */
#include "services/relay/RealtimeServer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/RelayProtocol.h"

namespace services::relay {

namespace {

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

}  // namespace

RealtimeServer::RealtimeServer(services::http::HttpServer& http, RealtimeSessionCheck& sessionCheck,
                               RealtimeServerSettings settings, RelayMatchReport* matchReport)
    : self(std::make_shared<std::atomic<RealtimeServer*>>(this)),
      relayHost(http.sharedIoContext(), settings.tickInterval, settings.maxQueuedBytes),
      chatHost(http.sharedIoContext(), settings.tickInterval, settings.maxQueuedBytes),
      relayCore(relayHost, sessionCheck, settings.relay),
      chatCore(chatHost, sessionCheck, settings.chat) {
    relayCore.setMatchReport(matchReport);
    // The cores are set before the upgrade handlers are registered, because a host drops a
    // connection that arrives while it has no core.
    relayHost.setEndpoint(relayCore);
    chatHost.setEndpoint(chatCore);
    http.addUpgradeHandler(platform::services::kRelayPath, [this](services::http::UpgradedConnection connection) {
        relayHost.accept(std::move(connection.socket), std::move(connection.request));
    });
    http.addUpgradeHandler(platform::services::kChatPath, [this](services::http::UpgradedConnection connection) {
        chatHost.accept(std::move(connection.socket), std::move(connection.request));
    });
    // The HTTP server may run this after the object is gone, so it captures the shared pointer
    // cell, which the destructor sets to null, and not this.
    http.addStopHandler([alive = self] {
        if (RealtimeServer* server = alive->load()) server->stop();
    });
    if (settings.adminSwitch)
        http.addRoute("POST", "/admin/realtime/fault",
                      [this](const services::http::HttpRequest& request) { return adminFault(request); });
}

RealtimeServer::~RealtimeServer() {
    // Stopping comes first, while the hosts and cores that the sessions' handlers use still exist.
    stop();
    self->store(nullptr);
}

// May be called again, as by the HTTP server's stop handler and then the destructor: each host
// acts only on its first stop.
void RealtimeServer::stop() {
    relayHost.stop();
    chatHost.stop();
}

void RealtimeServer::dropNextEvent(const std::string& fromPlayer, const std::string& toPlayer) {
    // Capturing by reference works because call() returns only after the work has run.
    relayHost.call([&] { relayCore.dropNextEvent(fromPlayer, toPlayer); });
}

void RealtimeServer::delayNextEvent(const std::string& fromPlayer, const std::string& toPlayer,
                                    std::chrono::milliseconds delay) {
    relayHost.call([&] { relayCore.delayNextEvent(fromPlayer, toPlayer, delay); });
}

bool RealtimeServer::cutConnection(const std::string& player) {
    bool found = false;
    // The time is read inside the work, so a wait for the strand does not make it stale.
    relayHost.call([&] { found = relayCore.cutConnection(player, RealtimeEndpoint::Clock::now()); });
    return found;
}

bool RealtimeServer::stopAnswering(const std::string& player, std::chrono::milliseconds duration) {
    bool found = false;
    relayHost.call([&] { found = relayCore.stopAnswering(player, duration, RealtimeEndpoint::Clock::now()); });
    return found;
}

std::optional<RelayService::RoomSummary> RealtimeServer::room(const std::string& name) {
    std::optional<RelayService::RoomSummary> summary;
    relayHost.call([&] { summary = relayCore.room(name); });
    return summary;
}

size_t RealtimeServer::roomCount() {
    size_t count = 0;
    relayHost.call([&] { count = relayCore.roomCount(); });
    return count;
}

size_t RealtimeServer::relayConnections() {
    size_t count = 0;
    relayHost.call([&] { count = relayCore.sessionCount(); });
    return count;
}

size_t RealtimeServer::chatConnections() {
    size_t count = 0;
    // Chat has its own host, so its core must be reached through that host's strand and not the
    // relay's.
    chatHost.call([&] { count = chatCore.sessionCount(); });
    return count;
}

// {"fault": "dropNextEvent" | "delayNextEvent" | "cutConnection" | "stopAnswering",
//  "from": id, "to": id, "player": id, "milliseconds": n}
services::http::HttpResponse RealtimeServer::adminFault(const services::http::HttpRequest& request) {
    using services::http::HttpResponse;
    // Checked before the body is parsed, so a remote caller gets 403 whatever it sent.
    if (!isLoopback(request.remoteAddress)) {
        platform::engine::Log::warning("realtime: refused the fault switch to " + request.remoteAddress);
        return HttpResponse::error(403, "Forbidden", 403, "the fault switch answers loopback only");
    }
    // With exceptions turned off, malformed JSON gives a discarded value. That is not an object,
    // so it gets the same 400 as a missing fault name.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("fault") || !body["fault"].is_string())
        return HttpResponse::error(400, "InvalidParams", 1000, "expected {\"fault\": ...}");
    // A missing key and a value that is not a string both become "", which the branches below
    // treat as a missing player.
    auto text = [&](const char* key) { return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string(); };
    // At most ten minutes: a larger figure would overflow the clock's arithmetic.
    constexpr std::int64_t kLongestFault = 10 * 60 * 1000;
    // For example, 900000 becomes 600000 and -5 becomes 0; a missing value, 1.5 or the string
    // "250" also gives 0.
    const auto ms = std::chrono::milliseconds(body.contains("milliseconds") && body["milliseconds"].is_number_integer()
                                                  ? std::clamp<std::int64_t>(body["milliseconds"].get<std::int64_t>(), 0, kLongestFault)
                                                  : 0);
    const std::string fault = body["fault"].get<std::string>();
    // Dropping and delaying return nothing, so they leave this true even for a player who is not
    // connected. Only cutConnection and stopAnswering can clear it and lead to the 404.
    bool done = true;
    if (fault == "dropNextEvent" && !text("from").empty() && !text("to").empty()) {
        dropNextEvent(text("from"), text("to"));
    } else if (fault == "delayNextEvent" && !text("from").empty() && !text("to").empty()) {
        delayNextEvent(text("from"), text("to"), ms);
    } else if (fault == "cutConnection" && !text("player").empty()) {
        done = cutConnection(text("player"));
    } else if (fault == "stopAnswering" && !text("player").empty()) {
        done = stopAnswering(text("player"), ms);
    } else {
        return HttpResponse::error(400, "InvalidParams", 1000, "unknown fault or missing players");
    }
    if (!done) return HttpResponse::error(404, "NotFound", 1001, "that player is not connected");
    platform::engine::Log::info("realtime: fault " + fault + " armed");
    return HttpResponse::json({{"code", 200}, {"status", "OK"}});
}

}  // namespace services::relay
