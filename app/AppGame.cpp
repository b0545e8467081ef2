/*
 * Joins the game to the engine for one run. The constructor opens the stores, attach gives the
 * engine its component types and fills GlobalVars::saveServices with borrowed pointers, and
 * prepareStart connects the services, loads the save and picks the first scene. attach has to run
 * before prepareStart, so that those pointers are in place when the save is loaded. detach empties
 * the same globals, which otherwise would go on pointing into objects that end with the run.
 */
#include "app/AppGame.h"

#include <cstdlib>

#include "backend/BackendComponents.h"
#include "match/MatchComponents.h"
#include "online/OnlineComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/services/CurlHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/storage/AppDataFolder.h"
#include "platform/storage/LocalStores.h"
#include "platform/ui/UiSystem.h"
#include "menu/MenuComponents.h"
#include "startup/GlobalVars.h"
#include "startup/KriptiraneCipher.h"
#include "startup/LogAnalytics.h"
#include "startup/StartupComponents.h"

namespace app {

using namespace platform;

using engine::Log;
using tallowmir::GlobalVars;

// When the folder cannot be made, stores stays null. Later code tests it before each use, so the
// game still runs, only without saving.
AppGame::AppGame(const std::filesystem::path& dataDir) : analytics(std::make_unique<tallowmir::LogAnalytics>()) {
    dataFolder = storage::AppDataFolder::resolve(dataDir);
    if (storage::AppDataFolder::ensureExists(dataFolder)) {
        stores = std::make_unique<storage::LocalStores>(dataFolder);
        Log::info("data folder " + dataFolder.string());
    } else {
        Log::error("no data folder at " + dataFolder.string() + "; nothing will be saved this run");
    }
}

// main has called detach by then; a second call just writes the same empty values again.
AppGame::~AppGame() { detach(); }

void AppGame::attach(engine::Engine& engine, const engine::TimeSource& clock) {
    ui::install(engine);
    engine::ComponentRegistry& registry = engine.registry();
    anim::registerComponents(registry);
    physics::registerComponents(registry);
    audio::registerComponents(registry);
    tallowmir::registerMatchComponents(registry);
    tallowmir::registerStartupComponents(registry);
    tallowmir::registerMenuComponents(registry);
    tallowmir::registerBackendComponents(registry);
    tallowmir::registerOnlineComponents(registry);

    // Without stores, only the analytics and the clock are filled in. Nothing here passes on
    // ownership: the stores and the analytics belong to this object, the clock to the caller.
    tallowmir::SaveServices services;
    if (stores) {
        services.preferences = &stores->preferences();
        services.credentials = &stores->credentials();
    }
    services.analytics = analytics.get();
    services.clock = &clock;
    GlobalVars::saveServices = services;
    if (stores) {
        engine::Application& app = engine::Application::of(engine);
        app.setPersistentDataPath(dataFolder.string());
        // The error_code overload reports a failure instead of throwing. The cache path is then
        // left unset and start-up goes on.
        std::error_code error;
        std::filesystem::create_directories(dataFolder / "cache", error);
        if (!error) app.setTemporaryCachePath((dataFolder / "cache").string());
    }
    tallowmir::KriptiraneCipher::setRandomSource(&engine.random());
}

void AppGame::detach() {
    // Clears the current connection only if it is still the one made here, so one installed later
    // by other code is left in place.
    if (platform::services::ServiceConnection::current() == serviceConnection.get()) platform::services::ServiceConnection::setCurrent(nullptr);
    GlobalVars::saveServices = {};
    tallowmir::KriptiraneCipher::setRandomSource(nullptr);
}

// The first address found wins: the option, then the environment, then the embedded services.
// These are started only when neither of the others is given and there is a data folder to keep
// their data in. An environment variable set to an empty string counts as unset.
void AppGame::connectServices(engine::Engine& engine, const AppOptions& options) {
    const char* fromEnvironment = std::getenv("TALLOWMIR_SERVICES_URL");
    if (!options.servicesUrl.empty()) {
        servicesAddress = options.servicesUrl;
    } else if (fromEnvironment && *fromEnvironment) {
        servicesAddress = fromEnvironment;
    } else if (stores && embeddedServices.start(dataFolder)) {
        servicesAddress = embeddedServices.baseUrl();
    }
    if (!servicesAddress.empty())
        Log::info("services at " + servicesAddress);
    else
        Log::warning("no services address: the game stays offline");
    // The connection is made and installed even with an empty address, so code that asks for the
    // current one finds an object offline too. Only the realtime clients are held back.
    serviceConnection = std::make_unique<platform::services::ServiceConnection>(std::make_unique<platform::services::CurlHttpTransport>(),
                                                                      servicesAddress, platform::services::ServiceSettings::loadShipped());
    if (!servicesAddress.empty()) serviceConnection->openRealtimeClients();
    platform::services::ServiceConnection::setCurrent(serviceConnection.get());
    serviceConnection->attach(engine);
}

std::string AppGame::prepareStart(engine::Engine& engine, const AppOptions& options) {
    connectServices(engine, options);
    if (stores) GlobalVars::LoadGameData();
    // The options come after LoadGameData so that a value from the command line replaces whatever
    // the load has set.
    if (options.botLevel) GlobalVars::setAI_DifficultyChosed(*options.botLevel);
    if (options.timer) GlobalVars::timerChosen = *options.timer;

    const auto exists = [&engine](const char* name) { return engine.assets().exists(engine::SceneAssets::sceneFile(name)); };
    const char* fallback = exists(kFirstScene) ? kFirstScene : exists(kMatchScene) ? kMatchScene : kSmokeScene;
    // A named scene beats the practice flag, which beats the fallback. A named scene is not
    // checked for existence here. With no options and only "InGame" among the assets, the result
    // is "InGame".
    const std::string scene = options.scene ? *options.scene : options.practice ? kMatchScene : fallback;
    // Tests the chosen scene and not the practice flag, because "InGame" can also be reached by
    // name or as the fallback and needs the same set-up.
    if (scene == kMatchScene) {
        GlobalVars::isSinglePlayer = true;
        GlobalVars::startTutorial = false;
        GlobalVars::loadDictionary();
        Log::info("practice match against the bot at level " + std::to_string(GlobalVars::AI_DifficultyChosed()) +
                  ", timer option " + std::to_string(GlobalVars::timerChosen));
    } else if (scene == kSmokeScene && !options.scene) {
        Log::info("no game scenes found; showing the smoke scene");
    }
    return scene;
}

}  // namespace app
