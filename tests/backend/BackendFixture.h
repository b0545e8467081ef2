#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/PlayFabManager.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "services/backend/ServerClock.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"
#include "tests/startup/SavedStateFixture.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {

// One run of the game's back-end client: the real stores of SavedStateFixture, the real stand-in services on
// loopback (or a scripted transport), the connection made current, and a scene with the pop-up queue and the
// PlayFabManager over the game's own pop-up templates. restartGame() plays the next run over the same files
// and the same services.
class BackendFixture : public SavedStateFixture {
protected:
    enum class Wire { Live, Scripted };

    void SetUp() override;
    void TearDown() override;

    // Makes the connection and loads the scene; the manager's start-up sign-in runs on the first frame. With a
    // shipped first scene (which brings its own manager) the caller registers the components it needs first,
    // through beforeScene.
    void startGame(Wire wire = Wire::Live, bool online = true, const std::string& shippedScene = {},
                   const std::function<void(tests::SceneHarness&)>& beforeScene = {});
    void endGame();
    void restartGame(Wire wire = Wire::Live);

    // Runs frames (with a little wall time for the network) until done() holds; false when it does not
    // come within the time.
    bool runUntil(const std::function<bool()>& done, double seconds = 5);
    // Runs frames for the given game seconds, giving the network wall time too.
    void runFor(float seconds);

    PlayFabManager& manager() { return *PlayFabManager::Instance; }
    platform::services::ScriptedHttpTransport& scripted() { return *scriptedTransport; }
    tests::SceneHarness& harness() { return *h; }
    platform::services::ServiceConnection& serviceConnection() { return *connection; }

    // The services' own view of an account, read past the game: its records by key.
    struct Account {
        std::string id;
        std::string ticket;
    };
    Account accountOf(const std::string& operation, const nlohmann::json& body);
    nlohmann::json recordsOf(const Account& account);
    std::string displayNameOf(const Account& account);
    std::string socialToken(const std::string& name, const std::string& password = "secret-pass");

    // Counts each sign-in event raised.
    int loggedInEvents = 0;
    std::vector<std::u16string> loginErrors;

    static void resetClientState();

    std::filesystem::path servicesData;
    // Set before SetUp (in a fixture's constructor) for services whose clock the test moves.
    std::shared_ptr<services::backend::ManualServerClock> serverClock;
    std::unique_ptr<services::server::ServicesHost> host;
    std::unique_ptr<tests::HttpTestClient> direct;

private:
    void subscribe();

    std::unique_ptr<platform::services::ServiceConnection> connection;
    platform::services::ScriptedHttpTransport* scriptedTransport = nullptr;
    std::unique_ptr<tests::SceneHarness> h;
};

}  // namespace tallowmir
