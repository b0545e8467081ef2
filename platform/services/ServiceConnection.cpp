#include "platform/services/ServiceConnection.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/services/HttpBackendApi.h"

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
    if (currentConnection == this) currentConnection = nullptr;
}

void ServiceConnection::attach(engine::Engine& engine) { engine.addSystem(std::make_unique<ConnectionPoller>(*this), -100); }

void ServiceConnection::poll(double realSeconds) {
    httpTransport->poll();
    checker.tick(realSeconds);
}

const std::string& ServiceConnection::sessionTicket() const { return backendApi->backendClient().sessionTicket(); }

void ServiceConnection::forgetSession() { backendApi->backendClient().forgetSession(); }

}  // namespace platform::services
