/*
 * Builds the service clients over one shared HTTP transport and delivers their answers from a
 * single poll(). attach() registers a frame system that makes that call in the input step.
 * openRealtimeClients() derives the relay and chat address from the services URL and passes new
 * WebSocket clients to setRealtimeClients(). Those two are optional and skipped while null,
 * whereas the HTTP clients exist from construction.
 */
#include "platform/services/ServiceConnection.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/Log.h"
#include "platform/services/ChatWebSocketClient.h"
#include "platform/services/HttpBackendApi.h"
#include "platform/services/RelayWebSocketClient.h"

namespace platform::services {

namespace {

// Answers arrive in the input step, so every behaviour of the frame sees them.
class ConnectionPoller : public engine::FrameSystem {
public:
    explicit ConnectionPoller(ServiceConnection& connection) : connection(connection) {}
    void input(engine::Engine& engine) override { connection.poll(engine.time().realtimeAsDouble()); }

private:
    ServiceConnection& connection;
};

}  // namespace

// Members are initialised in the order the class declares them: baseUrl has to precede the
// settings resolved against it, and httpTransport the clients that refer to it. The transport
// parameter is empty once moved, so the clients take *httpTransport.
ServiceConnection::ServiceConnection(std::unique_ptr<HttpTransport> transport, std::string servicesUrl, ServiceSettings settings)
    : baseUrl(std::move(servicesUrl)),
      resolvedSettings(settings.resolvedFor(baseUrl)),
      httpTransport(std::move(transport)),
      backendApi(std::make_unique<HttpBackendApi>(*httpTransport, baseUrl, resolvedSettings.titleId)),
      webClient(*httpTransport),
      socialClient(*httpTransport, baseUrl),
      adClient(*httpTransport, baseUrl),
      checker(*httpTransport, baseUrl) {}

ServiceConnection::~ServiceConnection() {
    // Clears the pointer only if it is still this connection, so destroying an old one leaves its
    // replacement current.
    if (currentConnection == this) currentConnection = nullptr;
}

void ServiceConnection::attach(engine::Engine& engine) { engine.addSystem(std::make_unique<ConnectionPoller>(*this), -100); }

std::optional<RealtimeAddress> ServiceConnection::realtimeAddressOf(const std::string& url) {
    constexpr std::string_view scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    // Drops one slash only; a second would stay in the port text and be refused.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const std::string port = rest.substr(colon + 1);
    // Five digits at most keep std::stoi from overflowing, and the digit check rules out the signs
    // and spaces it would accept. 99999 passes here and is refused by the range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int number = std::stoi(port);
    if (number <= 0 || number > 65535) return std::nullopt;
    RealtimeAddress address;
    address.host = rest.substr(0, colon);
    address.port = static_cast<std::uint16_t>(number);
    return address;
}

bool ServiceConnection::openRealtimeClients() {
    const auto address = realtimeAddressOf(baseUrl);
    // Clients set earlier stay in place when the address is refused.
    if (!address) {
        engine::Log::warning("no room relay or chat: the services address is not http://host:port");
        return false;
    }
    RelayClientSettings relaySettings;
    relaySettings.address = *address;
    ChatClientSettings chatSettings;
    chatSettings.address = *address;
    setRealtimeClients(std::make_unique<RelayWebSocketClient>(relaySettings), std::make_unique<ChatWebSocketClient>(chatSettings));
    return true;
}

void ServiceConnection::setRealtimeClients(std::unique_ptr<RelayClient> relay, std::unique_ptr<ChatClient> chat) {
    // Destroys the previous clients, so pointers obtained from relay() or chat() become invalid.
    // Either argument may be null.
    relayClient = std::move(relay);
    chatClient = std::move(chat);
}

void ServiceConnection::poll(double realSeconds) {
    // HTTP answers come first and the null checks follow, so clients set by an answer are already
    // serviced in this same poll.
    httpTransport->poll();
    if (relayClient) relayClient->service();
    if (chatClient) chatClient->service();
    checker.tick(realSeconds);
}

// The ticket lives in the back-end client; with no second copy here, forgetSession() has just one
// place to clear.
const std::string& ServiceConnection::sessionTicket() const { return backendApi->backendClient().sessionTicket(); }

void ServiceConnection::forgetSession() { backendApi->backendClient().forgetSession(); }

}  // namespace platform::services
