#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdNetworkClient.h"
#include "platform/services/BackendApi.h"
#include "platform/services/ChatClient.h"
#include "platform/services/HttpBackendApi.h"
#include "platform/services/HttpTransport.h"
#include "platform/services/ReachabilityChecker.h"
#include "platform/services/RealtimeConnection.h"
#include "platform/services/RelayClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialNetworkClient.h"
#include "platform/services/WebRequestClient.h"

namespace platform::engine {
class Engine;
}

namespace platform::services {


// The game's one way to its outside services: it owns the HTTP transport and the typed clients over it (the
// back end, the web service, the social network, the ad network) and the reachability checker, answers
// them once a frame from poll(), and keeps the back end's session ticket. The app makes one over the curl
// transport; tests make one over a ScriptedHttpTransport (or against the real stand-in services) and make
// it current the same way.
class ServiceConnection {
public:
    ServiceConnection(std::unique_ptr<HttpTransport> transport, std::string servicesUrl, ServiceSettings settings);
    ~ServiceConnection();
    ServiceConnection(const ServiceConnection&) = delete;
    ServiceConnection& operator=(const ServiceConnection&) = delete;

    // The connection the game's classes use; none outside a run (they then send nothing, with a log line).
    static ServiceConnection* current() { return currentConnection; }
    static void setCurrent(ServiceConnection* connection) { currentConnection = connection; }

    // Adds a frame system that calls poll() at the start of every frame with the engine's real time. The
    // connection must outlive the engine's frames.
    void attach(engine::Engine& engine);
    // Delivers the answers that have arrived and runs the reachability checker.
    void poll(double realSeconds);

    HttpTransport& transport() { return *httpTransport; }
    template <class T>
    T* transportAs() {
        return dynamic_cast<T*>(httpTransport.get());
    }
    BackendApi& backend() { return *backendApi; }
    WebRequestClient& web() { return webClient; }
    SocialNetworkClient& social() { return socialClient; }
    AdNetworkClient& ads() { return adClient; }
    ReachabilityChecker& reachability() { return checker; }
    // The room relay and the chat, polled with the rest; none until set.
    RelayClient* relay() { return relayClient.get(); }
    ChatClient* chat() { return chatClient.get(); }
    // WebSocket clients to the relay and the chat at the services address; false when it is no http address.
    bool openRealtimeClients();
    // The relay's and the chat's host and port in "http://host:port" with nothing after the port but "/".
    static std::optional<RealtimeAddress> realtimeAddressOf(const std::string& url);
    // Tests put fakes in their place.
    void setRealtimeClients(std::unique_ptr<RelayClient> relay, std::unique_ptr<ChatClient> chat);

    const ServiceSettings& settings() const { return resolvedSettings; }
    const std::string& servicesUrl() const { return baseUrl; }
    // The ticket of the last sign-in; empty before one.
    const std::string& sessionTicket() const;
    // Forgets the ticket and the signed-in id (a local sign-out).
    void forgetSession();

private:
    static inline ServiceConnection* currentConnection = nullptr;

    std::string baseUrl;
    ServiceSettings resolvedSettings;
    std::unique_ptr<HttpTransport> httpTransport;
    std::unique_ptr<HttpBackendApi> backendApi;
    WebRequestClient webClient;
    SocialNetworkClient socialClient;
    AdNetworkClient adClient;
    ReachabilityChecker checker;
    // Last, so that they close before the transport goes.
    std::unique_ptr<RelayClient> relayClient;
    std::unique_ptr<ChatClient> chatClient;
};

}  // namespace platform::services
