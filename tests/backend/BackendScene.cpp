/*
 * Builds a scene with the back-end client over a scripted transport, in the order its parts depend
 * on: the connection becomes current, the shared statistics go to zero, the component types are
 * registered, and only then are objects made that use them. The statistics and the current
 * connection are static state that outlives the object, so the destructor clears both.
 */
#include "tests/backend/BackendScene.h"

#include "menu/ContentWithTabsController.h"

namespace tallowmir::backendtest {

namespace {

// The connection takes ownership while kept holds a plain pointer to the same transport. The
// transport member is declared before connection, so its nullptr initialiser has already run when
// this writes to it.
std::unique_ptr<platform::services::ScriptedHttpTransport> keep(platform::services::ScriptedHttpTransport*& kept) {
    auto made = std::make_unique<platform::services::ScriptedHttpTransport>();
    kept = made.get();
    return made;
}

}  // namespace

BackendScene::BackendScene()
    : connection(keep(transport), "http://services.test", platform::services::ServiceSettings{}), driver(h) {
    platform::services::ServiceConnection::setCurrent(&connection);
    resetStatistics();
    platform::anim::registerComponents(h.registry());
    platform::audio::registerComponents(h.registry());
    registerMatchComponents(h.registry());
    ContentWithTabsController::registerType(h.registry());  // the leaderboard panel's tabs
    h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
    h.putScene("Empty", {{"objects", nlohmann::json::array({{{"name", "Ground"}}})}});
    h.loadScene("Empty");
    platform::engine::GameObject& services = h.engine().createObject("PlayFabManager");
    h.engine().dontDestroyOnLoad(services);
    services.addComponent<PlayFabManager>();
    connection.attach(h.engine());
    h.engine().instantiate("Prefabs/RankController");
    h.step();
}

BackendScene::~BackendScene() {
    resetStatistics();
    platform::services::ServiceConnection::setCurrent(nullptr);
}

void BackendScene::resetStatistics() {
    GlobalVars::gamesPlayed = GlobalVars::gamesWon = GlobalVars::gamesLost = GlobalVars::gamesDrwan = 0;
    GlobalVars::setCurrentWinStreak(0);
    GlobalVars::longestStreak = GlobalVars::highestScore = GlobalVars::fullGamesPlayed = GlobalVars::allScore = 0;
    GlobalVars::rankIndex = GlobalVars::rankdStars = 0;
    GlobalVars::isPublicDataLoaded = false;
    PlayFabManager::loggedIn_PlayFab = false;
}

int BackendScene::publicRecordsSent() const {
    int count = 0;
    // A body without a Permission field reads as an empty string and is not counted.
    for (const auto& body : transport->sentBackendBodies("UpdateUserData")) count += body.value("Permission", "") == "Public";
    return count;
}

}  // namespace tallowmir::backendtest
