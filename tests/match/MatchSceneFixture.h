#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "backend/RankController.h"
#include "match/GameplayController.h"
#include "online/MultiplayerGameController.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/services/RelayFake.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/RelayPoller.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScriptedRandom.h"

namespace tallowmir::matchtest {

// The online-play service as the match sees it, recording every result and room call in order.
class RecordingMultiplayer : public MultiplayerGameController {
public:
    std::vector<std::string> calls;
    std::u16string opponentName = u"Rival";
    bool inRoom = false;
    bool photonConnected = true;

    std::u16string getOpponentName() const override { return opponentName; }
    bool isMulti() const override { return inRoom; }
    bool isPhotonConnected() const override { return photonConnected; }

    void playerWon() override { calls.push_back("playerWon"); }
    void playerLost() override { calls.push_back("playerLost"); }
    void playerDrawn() override { calls.push_back("playerDrawn"); }
    void leaveRoom() override {
        calls.push_back("leaveRoom");
        inRoom = false;
    }
    void resetData() override { calls.push_back("resetData"); }
    void reconnectAndRejoin() override { calls.push_back("reconnectAndRejoin"); }
    bool has(const std::string& call) const;
};

enum class MatchKind { Practice, Invite, Online, Fake };
const char* nameOf(MatchKind kind);

// The shipped "InGame" scene loaded into a harness, with small word tables, a scripted random source, a
// recording sound output and the match's services as recording fakes.
class MatchScene {
public:
    explicit MatchScene(MatchKind kind = MatchKind::Practice, int firstChooserRoll = 10);
    ~MatchScene();

    tests::SceneHarness& harness() { return h; }
    tests::PointerDriver& pointer() { return driver; }
    GameplayController& controller();
    platform::audio::RecordingAudioBackend& audio() { return *audioBackend; }
    tests::ScriptedRandom& random() { return *scripted; }
    RecordingMultiplayer* online() { return onlineService; }
    // The room relay the match's events go out through.
    platform::services::RelayFake& relay() { return relayFake; }
    // Another relay in the fake's place (a live client), before the scene loads.
    void useRelay(platform::services::RelayClient& relay);
    bool hasSent(int eventCode) const { return countSent(eventCode) > 0; }
    int countSent(int eventCode) const;
    // The content items of the last event sent.
    std::vector<platform::services::RealtimeValue> lastSentItems() const;
    PlayFabManager& backend() { return *playFab; }
    // What the back-end client sent, and the scripted answers it gets.
    platform::services::ScriptedHttpTransport& services() { return *scriptedServices; }
    // The sum of the "Monthly Wins" values sent.
    int winStatisticsSent() const;
    // The cloud scripts sent: {"FunctionName", "FunctionParameter", ...} each.
    std::vector<nlohmann::json> cloudScriptsSent() const;
    // The run's rank ladder, made from its real template before the match scene loads.
    RankController& rank() { return *rankController; }

    // Loads the scene; the scripted opponent takes the bot's place unless withBot is set.
    bool load(bool withBot = false);
    platform::engine::GameObject* find(std::string_view path) const { return h.find(path); }
    void step(int frames = 1) { h.step(frames); }
    void stepSeconds(float seconds) { h.stepSeconds(seconds); }
    // Past the 3-s start wait and the first state.
    void startMatch();

    // A finger that set a tile on a free cell and double-tapped it: waits for the confirmation to end.
    void confirmOwnLetter(int row, int column, char16_t letter);
    // Sets the opponent's shown letter on a cell and confirms it.
    void confirmOpponentLetter(int row, int column);
    // Sets a tile on a cell without confirming it.
    LetterController_3D* setLetter(int row, int column, char16_t letter);
    // Runs frames until the confirmation or the queued placements are done (at most `frames`).
    void settle(int frames = 30);

    std::string text(const std::string& path);

    static void installWords();

private:
    platform::services::ScriptedHttpTransport* scriptedServices = nullptr;
    platform::services::ServiceConnection connection;  // outlives the engine's frames
    tests::SceneHarness h;
    tests::PointerDriver driver;
    tests::ScriptedRandom* scripted = nullptr;
    platform::audio::RecordingAudioBackend* audioBackend = nullptr;
    RecordingMultiplayer* onlineService = nullptr;
    platform::services::RelayFake relayFake;
    tests::RelayPoller* poller = nullptr;
    PlayFabManager* playFab = nullptr;
    RankController* rankController = nullptr;
};

// Puts the match's static state back between tests.
void resetMatchStatics();

}  // namespace tallowmir::matchtest
