/*
 * Adds the relay and chat to a services host through an extension callback, which builds the
 * session check, the match report and the server when it runs.
 */
#include "services/relay/RealtimeServices.h"

#include "platform/engine/Log.h"

namespace services::relay {

RealtimeServices::~RealtimeServices() {
    // Null when the extension never ran or found no back end.
    if (realtime) realtime->stop();
}

void RealtimeServices::addTo(services::server::ServicesHostOptions& options) {
    options.extensions.push_back([this](services::http::HttpServer& http, services::backend::SessionStore& sessions) {
        // Read when the extension runs, not when it is added, so useBackendOf() may follow
        // addTo().
        if (!backendHost) {
            platform::engine::Log::error("realtime: no back end to check players with; the relay and chat stay off");
            return;
        }
        // The server is handed both helpers, so they are built first; members are destroyed in
        // reverse order, so they also outlast it.
        sessionCheck = std::make_unique<BackendSessionCheck>(backendHost->backend());
        matchReport = std::make_unique<BackendMatchReport>(backendHost->backend());
        realtime = std::make_unique<RealtimeServer>(http, *sessionCheck, settings, matchReport.get());
    });
}

}  // namespace services::relay
