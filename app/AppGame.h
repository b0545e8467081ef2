#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/AppOptions.h"
#include "app/EmbeddedServices.h"

namespace platform::engine {
class Engine;
class TimeSource;
}  // namespace platform::engine
namespace platform::storage {
class LocalStores;
}
namespace platform::services {
class ServiceConnection;
}
namespace tallowmir {
class LogAnalytics;
}

namespace app {

using platform::sdl::AppOptions;

// The one place the app meets the game: opens the stores of the data folder and points the game's saved
// state at them, registers every component type the game's scenes use, and prepares the first scene: the
// start-up scene, or at a developer's request a practice match against the bot ("InGame") or any scene;
// the runtime's smoke scene when the game's scenes are missing.
//
// Lifetime: make it before the engine and attach it; detach it and let it go after the engine, so that the
// objects' last calls still find the stores.
class AppGame {
public:
    static constexpr const char* kFirstScene = "StartLoadingScene";
    static constexpr const char* kMatchScene = "InGame";
    static constexpr const char* kSmokeScene = "Smoke";

    explicit AppGame(const std::filesystem::path& dataDir);
    ~AppGame();
    AppGame(const AppGame&) = delete;
    AppGame& operator=(const AppGame&) = delete;

    // clock: the engine's time source, which the saved state reads the date from.
    void attach(platform::engine::Engine& engine, const platform::engine::TimeSource& clock);
    void detach();

    // Loads the saved state, sets the practice match's options and the word lists, and returns the name of
    // the scene to open.
    std::string prepareStart(platform::engine::Engine& engine, const AppOptions& options);

    bool hasStores() const { return stores != nullptr; }

    // Where the stand-in services answer: the address given, else the services started inside the app;
    // empty when neither is to be had.
    const std::string& servicesUrl() const { return servicesAddress; }
    // The game's one connection to the services, made by prepareStart.
    platform::services::ServiceConnection* connection() const { return serviceConnection.get(); }

private:
    void connectServices(platform::engine::Engine& engine, const AppOptions& options);

    std::filesystem::path dataFolder;
    std::unique_ptr<platform::storage::LocalStores> stores;
    EmbeddedServices embeddedServices;
    std::string servicesAddress;
    std::unique_ptr<platform::services::ServiceConnection> serviceConnection;
    std::unique_ptr<tallowmir::LogAnalytics> analytics;
};

}  // namespace app
