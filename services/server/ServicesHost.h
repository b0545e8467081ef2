#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdNetwork.h"
#include "services/backend/BackendService.h"
#include "services/backend/ServerClock.h"
#include "services/http/HttpServer.h"
#include "services/social/SocialNetwork.h"
#include "services/web/WebService.h"

namespace services::server {

struct ServicesHostOptions {
    std::string address = "127.0.0.1";  // loopback unless told otherwise
    std::uint16_t port = 0;              // 0: any free port
    std::filesystem::path dataDirectory;
    int threadCount = 4;
    std::size_t bodyLimit = 256 * 1024;
    std::shared_ptr<const services::backend::ServerClock> clock;  // none: the system clock
    services::backend::BackendOptions backend;
    std::int64_t rewardedVideoSeconds = 5;
    int rewardedVideosPerHour = 12;
    std::int64_t socialTokenLifetimeSeconds = 60 * 24 * 3600;
    // Further services on the same port (the relay, the chat): called before the server starts, with the
    // server to register routes and upgrade handlers on and the back end's sessions to check players with.
    std::vector<std::function<void(services::http::HttpServer&, services::backend::SessionStore&)>> extensions;
};

// All stand-in services on one loopback port: the back end, the web service, the social network and the ad
// network (and whatever extensions add). The app embeds one; `tallowmir-services` runs one on its own.
class ServicesHost {
public:
    explicit ServicesHost(ServicesHostOptions options);
    ~ServicesHost();
    ServicesHost(const ServicesHost&) = delete;
    ServicesHost& operator=(const ServicesHost&) = delete;

    bool start();
    void stop();
    std::uint16_t port() const { return server.port(); }
    std::string baseUrl() const;

    // $XDG_DATA_HOME/tallowmir/services, else ~/.local/share/tallowmir/services.
    static std::filesystem::path defaultDataDirectory();

    services::backend::BackendService& backend() { return backendService; }

private:
    ServicesHostOptions settings;
    std::shared_ptr<const services::backend::ServerClock> clock;
    services::http::HttpServer server;
    services::backend::BackendService backendService;
    services::social::SocialNetwork socialNetwork;
    services::ads::AdNetwork adNetwork;
    services::web::WebService webService;
};

}  // namespace services::server
