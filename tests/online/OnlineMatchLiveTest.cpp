// The match's event handler on a live relay on loopback, against a second client that plays the other
// side of the protocol, with the relay's fault injection between them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "match/GameplayController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/MatchEventContent.h"
#include "tests/match/MatchSceneFixture.h"
#include "tests/services/RelayLiveServer.h"

namespace tallowmir::matchtest {
namespace {

using namespace std::chrono_literals;
using platform::services::RealtimeValue;
using Handler = InGameMultiplayerEventHandler;
using Content = MatchEventContent;
using State = GameplayController::GameState;

// What the other client heard.
struct Peer : platform::services::RelayListener {
    struct Heard {
        uint8_t code;
        RealtimeValue content;
    };
    void onJoinedRoom() override { joined = true; }
    void onEvent(uint8_t code, const RealtimeValue& content, int) override { heard.push_back({code, content}); }
    const Heard* last(uint8_t code) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
    int count(uint8_t code) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [code](const Heard& h) { return h.code == code; }));
    }
    bool joined = false;
    std::vector<Heard> heard;
};

class OnlineMatchLive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started);
        ASSERT_TRUE(server.settle());
        a = server.relayClient("A");
        b = server.relayClient("B");
        b->addListener(peer);
        a->connect();
        b->connect();
        ASSERT_TRUE(pumpClients([&] { return a->isConnectedAndReady() && b->isConnectedAndReady(); }));
        a->createRoom(u"live-match", {2, 90000, true, true});
        ASSERT_TRUE(pumpClients([&] { return a->inRoom(); }));
        b->joinRoom(u"live-match");
        ASSERT_TRUE(pumpClients([&] { return peer.joined && a->currentRoom()->playerCount() == 2; }));
        s = std::make_unique<MatchScene>(MatchKind::Online, 10);  // the game's side chooses first
        s->useRelay(*a);
        ASSERT_TRUE(s->load());
        b->raiseEvent(Handler::opponentHasLoadedEvenet, Content::announcement(u"id-B", u"", u""));
        ASSERT_TRUE(frames([&] { return s->controller().isOpponentReady; }));
        s->startMatch();
        ASSERT_TRUE(frames([&] { return peer.count(Handler::turnChosenEvent) == 1; }));
    }
    void TearDown() override {
        s.reset();
        a.reset();
        b.reset();
    }

    bool pumpClients(const std::function<bool()>& done) {
        return tests::RelayLiveServer::pumpUntil([&] {
            a->service();
            b->service();
        }, done);
    }
    // Game frames (each one a 60th of a second of game time) with the other client serviced, until done.
    bool frames(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            s->step();
            b->service();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The other side of the chronology check and of a resynchronisation the game's side opens.
    void answerChecksWith(int peerSent, int peerReceived, const std::vector<RealtimeValue>& ownMoves) {
        const Peer::Heard* check = peer.last(Handler::chronicSyncEvent);
        ASSERT_NE(check, nullptr);
        const auto& items = *check->content.asArray();
        const bool differ = *items[1].asInt() != peerReceived || *items[2].asInt() != peerSent;
        b->raiseEvent(Handler::chronicSyncEventAnswer, Content::chronologyAnswer(differ, 0));
        if (!differ) return;
        ASSERT_TRUE(frames([&] { return peer.count(Handler::syncEvent) > 0; }));
        const auto& sync = *peer.last(Handler::syncEvent)->content.asArray();
        ASSERT_EQ(*sync[0].asByte(), Handler::syncEventInitial);
        for (int n = *sync[3].asInt(); n < static_cast<int>(ownMoves.size()); ++n) {
            const uint8_t code = (*ownMoves[n].asArray()).size() == 2 ? Handler::opponentHasPlacedOwnLetterEvent
                                                                      : Handler::opponentPlacedLocalLetterEvent;
            b->raiseEvent(code, ownMoves[n]);
        }
        b->raiseEvent(Handler::syncEvent, Content::syncDone());
    }

    static inline tests::RelayLiveServer server;
    std::unique_ptr<platform::services::RelayWebSocketClient> a, b;
    Peer peer;
    std::unique_ptr<MatchScene> s;
};

TEST_F(OnlineMatchLive, AMoveTheRelayDroppedIsReplayedAtTheNextCheckAndApplied) {
    GameplayController& c = s->controller();
    s->confirmOwnLetter(0, 0, u'A');
    ASSERT_TRUE(frames([&] { return peer.count(Handler::opponentHasPlacedOwnLetterEvent) == 1; }));
    EXPECT_EQ(peer.last(Handler::opponentHasPlacedOwnLetterEvent)->content, Content::move(u'A', 1));

    // The other side places the letter; the relay loses the notice.
    server.realtime->dropNextEvent("id-B", "id-A");
    const RealtimeValue placed = Content::move(0, 1);
    b->raiseEvent(Handler::opponentPlacedLocalLetterEvent, placed);
    ASSERT_FALSE(frames([&] { return c.currentGameState != State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER; }, 300ms));

    // The game's own check (8 to 11 s) finds the difference; the other side replays its move.
    ASSERT_TRUE(frames([&] { return peer.count(Handler::chronicSyncEvent) > 0; }, 20000ms));
    answerChecksWith(1, 1, {placed});
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::OPPONENT_PLAYER_CHOOSING_LETTER; }));
    EXPECT_EQ(c.mpGameControllerInstance->moves().receivedCount(), 1);
    EXPECT_EQ(c.mpGameControllerInstance->localEventChronology.getEventsLenght(), 2);
    EXPECT_FALSE(c.mpGameControllerInstance->isSyncing);
}

TEST_F(OnlineMatchLive, ADelayedLetterArrivesLateButInItsPlace) {
    GameplayController& c = s->controller();
    s->confirmOwnLetter(0, 0, u'A');
    b->raiseEvent(Handler::opponentPlacedLocalLetterEvent, Content::move(0, 1));
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::OPPONENT_PLAYER_CHOOSING_LETTER; }));
    server.realtime->delayNextEvent("id-B", "id-A", 400ms);
    b->raiseEvent(Handler::opponentHasPlacedOwnLetterEvent, Content::move(u'd', 2));
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER; }));
    EXPECT_EQ(c.opponentLetterChosen, u'D');
    EXPECT_EQ(c.mpGameControllerInstance->moves().receivedCount(), 2);
}

}  // namespace
}  // namespace tallowmir::matchtest
