#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace services::server {
class ServicesHost;
}
namespace services::relay {
class RealtimeServices;
}

namespace app {

// The stand-in services inside the app on a free loopback port, for a player who has not pointed the app at
// a shared `tallowmir-services`. Their data lives in the app's data folder, under "services".
class EmbeddedServices {
public:
    EmbeddedServices();
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

    bool start(const std::filesystem::path& appDataFolder);
    void stop();
    bool running() const { return host != nullptr; }
    std::string baseUrl() const;

private:
    std::unique_ptr<::services::relay::RealtimeServices> realtime;
    std::unique_ptr<::services::server::ServicesHost> host;
};

}  // namespace app
