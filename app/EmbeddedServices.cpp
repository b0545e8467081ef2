/*
 * Runs the services host and its realtime relay inside the process as a pair. The relay adds
 * itself to the host's options before the host is built, and is given the host's back end before
 * the host starts.
 */
#include "app/EmbeddedServices.h"

#include "platform/engine/Log.h"
#include "services/relay/RealtimeServices.h"
#include "services/server/ServicesHost.h"

namespace app {

using namespace platform;

EmbeddedServices::EmbeddedServices() = default;

EmbeddedServices::~EmbeddedServices() { stop(); }

bool EmbeddedServices::start(const std::filesystem::path& appDataFolder) {
    stop();
    ::services::server::ServicesHostOptions options;
    // Port 0 lets the system pick a free port, so the address is read from the host after it has
    // started.
    options.port = 0;
    options.dataDirectory = appDataFolder / "services";
    options.threadCount = 2;
    auto relay = std::make_unique<::services::relay::RealtimeServices>();
    relay->addTo(options);
    auto started = std::make_unique<::services::server::ServicesHost>(options);
    relay->useBackendOf(*started);
    if (!started->start()) {
        engine::Log::error("the embedded services did not start; the game plays offline");
        return false;
    }
    // The members are set only after a successful start, so a failed one leaves running() false.
    realtime = std::move(relay);
    host = std::move(started);
    engine::Log::info("embedded services at " + host->baseUrl());
    return true;
}

// The host goes first because it was set up with the relay's parts.
void EmbeddedServices::stop() {
    if (host) host->stop();
    host.reset();
    realtime.reset();
}

std::string EmbeddedServices::baseUrl() const { return host ? host->baseUrl() : std::string(); }

}  // namespace app
