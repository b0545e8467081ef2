#pragma once

#include <memory>

#include "services/relay/BackendMatchReport.h"
#include "services/relay/BackendSessionCheck.h"
#include "services/relay/RealtimeServer.h"
#include "services/server/ServicesHost.h"

namespace services::relay {

// The room relay and the chat service as an extension of the stand-in services' host, checking players
// against its back end:
//   RealtimeServices realtime;            // lives as long as the host at least
//   realtime.addTo(options);
//   ServicesHost host(options);
//   realtime.useBackendOf(host);          // before host.start()
class RealtimeServices {
public:
    explicit RealtimeServices(RealtimeServerSettings settings = {}) : settings(std::move(settings)) {}
    ~RealtimeServices();

    void addTo(services::server::ServicesHostOptions& options);
    void useBackendOf(services::server::ServicesHost& host) { backendHost = &host; }

    // Once the host has started; for the embedded fault API.
    RealtimeServer* server() { return realtime.get(); }

private:
    RealtimeServerSettings settings;
    services::server::ServicesHost* backendHost = nullptr;
    std::unique_ptr<BackendSessionCheck> sessionCheck;
    std::unique_ptr<BackendMatchReport> matchReport;
    std::unique_ptr<RealtimeServer> realtime;
};

}  // namespace services::relay
