#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/ChatWebSocketClient.h"
#include "platform/services/RelayWebSocketClient.h"
#include "services/http/HttpServer.h"
#include "services/relay/RealtimeServer.h"
#include "tests/services/RelayTestSupport.h"

namespace tests {

// The realtime services on an ephemeral loopback port, with short time-outs, and clients for it.
// One serves a whole suite: starting and stopping servers is what the tests need least of.
class RelayLiveServer {
public:
    static constexpr std::chrono::milliseconds kServerTimeout{2000};
    static constexpr std::chrono::milliseconds kClientSilence{1200};

    RelayLiveServer() {
        for (const char* p : {"A", "B", "C"})
            tickets.add(std::string("ticket-") + p, std::string("id-") + p, std::string("Name") + p);
        services::relay::RealtimeServerSettings settings;
        settings.relay.clientTimeout = kServerTimeout;
        settings.chat.clientTimeout = kServerTimeout;
        settings.chat.appId = "chat-app";
        settings.tickInterval = std::chrono::milliseconds(10);
        realtime = std::make_unique<services::relay::RealtimeServer>(http, tickets, settings);
        started = http.start();
    }

    ~RelayLiveServer() {
        realtime->stop();
        http.stop();
    }

    // Waits until every connection of the last test is gone, so the next one starts on an empty relay.
    bool settle() {
        return pumpUntil([] {}, [this] {
            return realtime->relayConnections() == 0 && realtime->chatConnections() == 0 && realtime->roomCount() == 0;
        });
    }

    platform::services::RealtimeTimeouts timeouts() const {
        return {std::chrono::milliseconds(2000), std::chrono::milliseconds(100), kClientSilence};
    }

    std::unique_ptr<platform::services::RelayWebSocketClient> relayClient(const std::string& player) {
        platform::services::RelayClientSettings settings;
        settings.address.port = http.port();
        settings.timeouts = timeouts();
        auto client = std::make_unique<platform::services::RelayWebSocketClient>(settings);
        client->setNickName(u"Name" + std::u16string(player.begin(), player.end()));
        client->setAppVersion(u"1.0");
        client->setAuthValues(platform::services::RelayAuthValues{u"id-" + std::u16string(player.begin(), player.end()),
                                                                  "ticket-" + player});
        return client;
    }

    std::unique_ptr<platform::services::ChatWebSocketClient> chatClient() {
        platform::services::ChatClientSettings settings;
        settings.address.port = http.port();
        settings.timeouts = timeouts();
        return std::make_unique<platform::services::ChatWebSocketClient>(settings);
    }

    // Services the clients, as frames would, until the condition holds or the time is up.
    static bool pumpUntil(const std::function<void()>& serviceAll, const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            serviceAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    FakeSessionCheck tickets;
    services::http::HttpServer http{{.threadCount = 2}};
    std::unique_ptr<services::relay::RealtimeServer> realtime;
    bool started = false;
};

}  // namespace tests
