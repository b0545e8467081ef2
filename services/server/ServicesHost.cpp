/*
 * Runs several HTTP services on one server that they share. The constructor wires them together;
 * start() prepares the data folder, opens the stores, links the back end to the social and ad
 * services, registers the routes and only then begins to listen. Handlers and callbacks point back
 * into this object's members, so the destructor stops the server before those members go away.
 */
#include "services/server/ServicesHost.h"

#include <cstdlib>

#include "services/http/ServiceLog.h"

namespace services::server {

namespace {
std::shared_ptr<const services::backend::ServerClock> clockOr(std::shared_ptr<const services::backend::ServerClock> clock) {
    return clock ? clock : std::make_shared<services::backend::SystemServerClock>();
}
}  // namespace

// Members are built in the header's order: the clock before the services that take a reference to
// it, and backendService before adNetwork, whose callback reads the back end's sessions.
ServicesHost::ServicesHost(ServicesHostOptions options)
    : settings(std::move(options)),
      clock(clockOr(settings.clock)),
      server({.address = settings.address, .port = settings.port, .threadCount = settings.threadCount,
              .bodyLimit = settings.bodyLimit}),
      backendService(*clock, settings.backend),
      socialNetwork(*clock, settings.socialTokenLifetimeSeconds, settings.backend.fastPasswordHashing,
                    settings.backend.passwordHashing),
      adNetwork(*clock, settings.rewardedVideoSeconds, settings.rewardedVideosPerHour,
                [this](const std::string& ticket) { return backendService.sessions().playerForTicket(ticket); }) {}

ServicesHost::~ServicesHost() { stop(); }

bool ServicesHost::start() {
    if (server.running()) return true;
    if (settings.dataDirectory.empty()) {
        services::http::ServiceLog::error("services: no data folder given");
        return false;
    }
    // Tokens, hashes and the players' data live here: the folder is its owner's alone.
    std::error_code error;
    // Both calls report through error instead of throwing. A folder that cannot be made private
    // only earns a warning; whether the stores open decides if the start goes on.
    std::filesystem::create_directories(settings.dataDirectory, error);
    std::filesystem::permissions(settings.dataDirectory, std::filesystem::perms::owner_all, error);
    if (error) services::http::ServiceLog::warning("services: cannot make " + settings.dataDirectory.string() + " private");
    if (!backendService.open(settings.dataDirectory) || !socialNetwork.open(settings.dataDirectory) ||
        !webService.open(settings.dataDirectory))
        return false;
    backendService.setSocialLink(socialNetwork.link());
    backendService.setAdCompletionTaker([this](const std::string& player) { return adNetwork.takeCompletion(player); });
    backendService.registerOn(server);
    socialNetwork.registerOn(server);
    adNetwork.registerOn(server);
    webService.registerOn(server);
    for (const auto& extension : settings.extensions) extension(server, backendService.sessions());
    if (!server.start()) return false;
    services::http::ServiceLog::info("services: listening on " + baseUrl());
    return true;
}

void ServicesHost::stop() { server.stop(); }

std::filesystem::path ServicesHost::defaultDataDirectory() {
    // An empty variable counts as unset. With neither set, the fallback is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tallowmir" / "services";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tallowmir" / "services";
    return "tallowmir-services-data";
}

// Asks the server for the port, because the settings may hold 0.
std::string ServicesHost::baseUrl() const { return "http://" + settings.address + ":" + std::to_string(port()); }

}  // namespace services::server
