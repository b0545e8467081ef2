/*
 * Builds and takes down the surroundings of a back-end test: a real services host on a temporary
 * folder and a game client connected to it or to scripted answers. SetUp starts the host but no
 * game; a test calls startGame() when its saved state is ready, and may call restartGame() for a
 * later run against the same host. Progress happens only while runUntil() or runFor() steps the
 * engine. The client keeps much of its state in static members, which are reset around each test
 * so that nothing leaks into the next.
 */
#include "tests/backend/BackendFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "backend/BackendComponents.h"
#include "frontend/FrontendComponents.h"
#include "frontend/PopUpQueueController.h"
#include "online/InternetCheckController.h"
#include "online/OnlineComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Engine.h"
#include "platform/services/CurlHttpTransport.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"
#include "startup/StartupComponents.h"

namespace tallowmir {

using nlohmann::json;

// Call this while no game is running, since it drops the Instance pointers without destroying the
// objects behind them.
void BackendFixture::resetClientState() {
    PlayFabManager::Instance = nullptr;
    PlayFabManager::loggedIn_PlayFab = false;
    PlayFabManager::_playFabSaveLoaded = false;
    PlayFabManager::_isServerTimeReady = false;
    PlayFabManager::_didServerResponded = false;
    PlayFabManager::_LocalTimeMinusServerTime = 0;
    PlayFabManager::_PlayfabServerTime = {};
    PlayFabManager::serverTimeCalledLastTime = {};
    PlayFabManager::itemsInCatalogList = json::array();
    // Handlers added by subscribe() capture the fixture, which does not outlive its test, so they
    // have to be removed before the next one.
    PlayFabManager::PlayFabHasBeenLoggedInEvent.clear();
    PlayFabManager::PlayFabErrorLoggedInEvent.clear();
    PlayFabManager::PlayFabGetDisplayNameSuccessfullEvent.clear();
    PlayFabManager::PlayFabErrorGetDisplayNameEvent.clear();
    PlayFabManager::PlayFabDisplayNameChangedSuccessfullEvent.clear();
    PlayFabManager::PlayFabErrorChangeDisplayNameEvent.clear();
    PlayFabManager::PlayFabSignForGroupGiftSuccessfullEvent.clear();
    PlayFabManager::PlayFabSignForGroupGiftErrorEvent.clear();
    InternetCheckController::isInternetConnected = false;
    InternetCheckController::isFirstCheckDone = false;
    InternetCheckController::intialConnectivity = false;
    PopUpQueueController::Instance.reset();
}

void BackendFixture::SetUp() {
    SavedStateFixture::SetUp();
    resetClientState();
    std::error_code error;
    // Prefers shared memory when it is a writable directory and falls back to the usual temporary
    // folder. The error_code overload reports a missing directory as false instead of throwing.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tallowmir-backend-XXXXXX").string();
    // mkdtemp() replaces the XXXXXX in place, so the string must be modifiable and holds the real
    // folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    servicesData = pattern;
    services::server::ServicesHostOptions options;
    options.dataDirectory = servicesData;
    options.backend.fastPasswordHashing = true;
    options.threadCount = 2;
    options.clock = serverClock;
    host = std::make_unique<services::server::ServicesHost>(options);
    ASSERT_TRUE(host->start());
    // The port is asked for once the host has started, so the client connects to the one in use.
    direct = std::make_unique<tests::HttpTestClient>(host->port());
}

// Runs in reverse order of use: the game goes before the host it talks to, and the folder is
// removed after the host has let go of it. The host can be null here if SetUp stopped early.
void BackendFixture::TearDown() {
    endGame();
    direct.reset();
    if (host) host->stop();
    host.reset();
    std::error_code ignored;
    std::filesystem::remove_all(servicesData, ignored);
    resetClientState();
    SavedStateFixture::TearDown();
}

void BackendFixture::startGame(Wire wire, bool online, const std::string& shippedScene,
                               const std::function<void(tests::SceneHarness&)>& beforeScene) {
    std::unique_ptr<platform::services::HttpTransport> transport;
    std::string url;
    if (wire == Wire::Live) {
        transport = std::make_unique<platform::services::CurlHttpTransport>();
        url = host->baseUrl();
        scriptedTransport = nullptr;
    } else {
        auto scriptedOne = std::make_unique<platform::services::ScriptedHttpTransport>();
        // Kept as a plain pointer for scripted(), while the connection becomes the owner. Being
        // null also tells runUntil() and runFor() that the wire is live.
        scriptedTransport = scriptedOne.get();
        transport = std::move(scriptedOne);
        url = "http://services.test";
    }
    connection = std::make_unique<platform::services::ServiceConnection>(std::move(transport), url,
                                                                         platform::services::ServiceSettings{});
    connection->reachability().setInterval(0);  // the status is the test's to set
    // Made current before the scene loads, so components find the connection from their first
    // moment.
    platform::services::ServiceConnection::setCurrent(connection.get());
    InternetCheckController::isInternetConnected = online;

    // Component types have to be registered before a scene is loaded, because scene data refers to
    // them by name.
    h = std::make_unique<tests::SceneHarness>();
    platform::ui::install(h->engine());
    platform::audio::registerComponents(h->registry());
    registerFrontendComponents(h->registry());
    registerStartupComponents(h->registry());
    registerBackendComponents(h->registry());
    registerOnlineComponents(h->registry());
    h->addAssetRoot(TALLOWMIR_ASSETS_DIR);
    connection->attach(h->engine());
    // From here the cipher draws from this engine's generator, so endGame() must give it another
    // source when the engine goes.
    KriptiraneCipher::setRandomSource(&h->engine().random());
    // The hook sees a fully registered engine that has no scene yet, which lets a test add assets
    // or settings that the scene will use.
    if (beforeScene) beforeScene(*h);
    // A shipped scene brings its own objects, so the small scene below, with its queue and
    // manager, is skipped.
    if (!shippedScene.empty()) {
        ASSERT_TRUE(h->loadScene(shippedScene));
        subscribe();
        return;
    }
    h->putScene("Services",
                {{"objects",
                  json::array({{{"name", "Queue"}, {"components", json::array({{{"type", "PopUpQueueController"}}})}},
                               {{"name", "PlayFab"},
                                {"components",
                                 json::array({{{"type", "PlayFabManager"},
                                               {"fields",
                                                {{"cloudIsWorkingPopUp", "Prefabs/PopUpMenus/CloudIsWorkingPopUp"},
                                                 {"cloudSuccessPopUp", "Prefabs/PopUpMenus/CloudSuccessPopUp"},
                                                 {"cloudErrorPopUp", "Prefabs/PopUpMenus/CloudErrorPopUp"},
                                                 {"questionPopUp", "Prefabs/PopUpMenus/QuestionPopUp"}}}}})}}})}});
    ASSERT_TRUE(h->loadScene("Services"));
    ASSERT_NE(PlayFabManager::Instance, nullptr);
    // Added after loading, so events raised while the scene loads are not counted.
    subscribe();
}

void BackendFixture::subscribe() {
    PlayFabManager::PlayFabHasBeenLoggedInEvent.add([this] { ++loggedInEvents; });
    PlayFabManager::PlayFabErrorLoggedInEvent.add([this](const std::u16string& message) { loginErrors.push_back(message); });
}

// Can be called again after the game has ended, as happens when a test restarts and TearDown
// follows. The engine log is printed only if the test has failed.
void BackendFixture::endGame() {
    if (h && ::testing::Test::HasFailure())
        for (const auto& line : h->log().lines()) std::printf("  log: %s\n", line.text.c_str());
    // The harness goes first because the connection is attached to its engine.
    h.reset();
    if (platform::services::ServiceConnection::current() == connection.get())
        platform::services::ServiceConnection::setCurrent(nullptr);
    connection.reset();
    scriptedTransport = nullptr;
    // The generator used so far was part of the engine just destroyed.
    KriptiraneCipher::setRandomSource(&random);
}

// The host is left alone, so accounts and records made in the first run are still there. The old
// game must be gone before the static state is reset, and the saved data is loaded again before
// the new game starts.
void BackendFixture::restartGame(Wire wire) {
    endGame();
    restart();
    resetClientState();
    loggedInEvents = 0;
    loginErrors.clear();
    GlobalVars::LoadGameData();
    startGame(wire);
}

// The limit is real time, because live answers come from other threads and the network. The
// condition is tested before the first step, so one that already holds returns true without
// advancing the game.
bool BackendFixture::runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        h->step();
        // A live host needs real time to answer; scripted answers do not, so those tests run
        // without pauses.
        if (!scriptedTransport) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Measures game time, unlike runUntil(), so 0.5 means half a second on the engine's clock, however
// long the steps really take.
void BackendFixture::runFor(float seconds) {
    const float end = h->time().time() + seconds;
    while (h->time().time() < end) {
        h->step();
        if (!scriptedTransport) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

// A refusal marks the test as failed but does not stop it. Fields absent from the data come back
// as empty strings.
BackendFixture::Account BackendFixture::accountOf(const std::string& operation, const json& body) {
    const auto answer = direct->postJson("/Client/" + operation, body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto data = answer.json()["data"];
    return {data.value("PlayFabId", ""), data.value("SessionTicket", "")};
}

// The account's own session ticket goes with the request, so the account must come from
// accountOf() or carry a valid ticket.
json BackendFixture::recordsOf(const Account& account) {
    const auto answer = direct->postJson("/Client/GetUserData", {{"PlayFabId", account.id}}, account.ticket);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json()["data"]["Data"];
}

// If TitleInfo has no DisplayName, the result is an empty string.
std::string BackendFixture::displayNameOf(const Account& account) {
    const auto answer = direct->postJson("/Client/GetAccountInfo", {{"PlayFabId", account.id}}, account.ticket);
    return answer.json()["data"]["AccountInfo"]["TitleInfo"].value("DisplayName", "");
}

// Signs in to the social service with creation allowed, so a test can use a new name without
// preparing it.
std::string BackendFixture::socialToken(const std::string& name, const std::string& password) {
    const auto answer = direct->postJson("/social/login", {{"name", name}, {"password", password}, {"create", true}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json().value("accessToken", "");
}

}  // namespace tallowmir
