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
    // The callbacks only record. Answers are sent later from answerChecks(), so nothing is raised
    // from inside a relay callback here.
    void onJoinedRoom() override { joined = true; }
    void onEvent(uint8_t code, const RealtimeValue& content, int) override { heard.push_back({code, content}); }
    // Searches from the newest event back and gives nullptr if the code was never heard. The
    // pointer goes into heard, so it is good only until the next event is appended.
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

// A real game scene plays through client a, while client b, driven by hand, plays the opponent.
// SetUp() ends with the match started and b having heard the turn choice, so a test begins at the
// first letter.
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
        // Each side learns of the join through its own connection, so both views are awaited
        // before the scene is given the relay.
        ASSERT_TRUE(pumpClients([&] { return peer.joined && a->currentRoom()->playerCount() == 2; }));
        s = std::make_unique<MatchScene>(MatchKind::Online, 10);  // the game's side chooses first
        s->useRelay(*a);
        ASSERT_TRUE(s->load());
        b->raiseEvent(Handler::opponentHasLoadedEvenet, Content::announcement(u"id-B", u"", u""));
        ASSERT_TRUE(frames([&] { return s->controller().isOpponentReady; }));
        s->startMatch();
        ASSERT_TRUE(frames([&] { return peer.count(Handler::turnChosenEvent) == 1; }));
    }
    // The scene goes before client a, which it was handed by reference. Resetting b here also ends
    // it before peer, its listener; left to member destruction, peer would go first, being
    // declared after b.
    void TearDown() override {
        s.reset();
        a.reset();
        b.reset();
    }

    // For the time before the scene exists: services both clients directly. frames() itself
    // services only b.
    bool pumpClients(const std::function<bool()>& done) {
        return tests::RelayLiveServer::pumpUntil([&] {
            a->service();
            b->service();
        }, done);
    }
    // Game frames (each one a 60th of a second of game time) with the other client serviced and answering
    // the game's checks as a client would, until done.
    bool frames(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms) {
        // The limit is wall-clock time, while s->step() advances game time by a fixed amount. A
        // check due after 8 to 11 s of game time takes 480 to 660 steps, however long those really
        // last.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            s->step();
            b->service();
            // Answered before done() is asked, so a condition on replays or checksAnswered sees
            // what this frame brought.
            answerChecks();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The other side's moves, numbered from 1, as it sends them.
    void peerMoves(uint8_t code, char16_t letter) {
        // The number is taken before the push, so the first move gets 1 and peerSent[n] holds move
        // n + 1. The move is kept even if the relay loses it, which is what lets answerChecks()
        // replay it.
        peerSent.push_back({code, Content::move(letter, static_cast<int>(peerSent.size()) + 1)});
        b->raiseEvent(code, peerSent.back().second);
    }
    // The highest move number heard, or 0 before any. The number is the last item of a move's
    // content, and only the three move codes are read because other events are laid out
    // differently.
    int peerReceived() const {
        int most = 0;
        for (const auto& h : peer.heard)
            if (h.code == Handler::opponentHasPlacedOwnLetterEvent || h.code == Handler::opponentPlacedLocalLetterEvent ||
                h.code == Handler::lastLetterToPlaceEvent)
                most = std::max(most, *h.content.asArray()->back().asInt());
        return most;
    }
    // The other side of the chronology check and of a resynchronisation the game's side opens.
    void answerChecks() {
        // handled outlives the call, so each event is looked at once over all frames.
        for (; handled < peer.heard.size(); ++handled) {
            const Peer::Heard& h = peer.heard[handled];
            const auto& items = *h.content.asArray();
            if (h.code == Handler::chronicSyncEvent) {
                // With the opponent's move 1 dropped, the game still reports 0 in items[2] against
                // a peerSent size of 1, so the answer is that the two differ.
                const bool differ = *items[1].asInt() != peerReceived() || *items[2].asInt() != static_cast<int>(peerSent.size());
                b->raiseEvent(Handler::chronicSyncEventAnswer, Content::chronologyAnswer(differ, 0));
                ++checksAnswered;
            } else if (h.code == Handler::syncEvent && *items[0].asByte() == Handler::syncEventInitial) {
                // items[3] serves as the index to resume from: at 0 the replay starts with move 1.
                // Moves go out again with their original numbers, and syncDone() follows the last
                // of them.
                for (size_t n = static_cast<size_t>(*items[3].asInt()); n < peerSent.size(); ++n)
                    b->raiseEvent(peerSent[n].first, peerSent[n].second);
                b->raiseEvent(Handler::syncEvent, Content::syncDone());
                ++replays;
            }
        }
    }

    // One server shared by the tests, which is why SetUp() settles it before making new clients
    // and a room of the same name.
    static inline tests::RelayLiveServer server;
    std::unique_ptr<platform::services::RelayWebSocketClient> a, b;
    Peer peer;
    std::unique_ptr<MatchScene> s;
    std::vector<std::pair<uint8_t, RealtimeValue>> peerSent;
    size_t handled = 0;
    int checksAnswered = 0;
    int replays = 0;
};

TEST_F(OnlineMatchLive, AMoveTheRelayDroppedIsReplayedAtTheNextCheckAndApplied) {
    GameplayController& c = s->controller();
    s->confirmOwnLetter(0, 0, u'A');
    ASSERT_TRUE(frames([&] { return peer.count(Handler::opponentHasPlacedOwnLetterEvent) == 1; }));
    EXPECT_EQ(peer.last(Handler::opponentHasPlacedOwnLetterEvent)->content, Content::move(u'A', 1));

    // The other side places the letter; the relay loses the notice.
    server.realtime->dropNextEvent("id-B", "id-A");
    peerMoves(Handler::opponentPlacedLocalLetterEvent, 0);
    // Taken before the wait, so the later comparison shows that a replay took place during it.
    const int replaysBefore = replays;
    // The game's own check (8 to 11 s) finds the difference; the other side replays its move.
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::OPPONENT_PLAYER_CHOOSING_LETTER; }, 30000ms));
    EXPECT_GT(replays, replaysBefore) << "applied only through the replay";
    EXPECT_EQ(c.mpGameControllerInstance->moves().receivedCount(), 1);
    // The game's own letter and the opponent's placing of it, with the replayed move entered once.
    EXPECT_EQ(c.mpGameControllerInstance->localEventChronology.getEventsLenght(), 2);
    // The replayed move is raised before syncDone(), so the state can change while the game is
    // still syncing.
    ASSERT_TRUE(frames([&] { return !c.mpGameControllerInstance->isSyncing; }));
}

TEST_F(OnlineMatchLive, ADelayedLetterArrivesLateButInItsPlace) {
    GameplayController& c = s->controller();
    s->confirmOwnLetter(0, 0, u'A');
    peerMoves(Handler::opponentPlacedLocalLetterEvent, 0);
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::OPPONENT_PLAYER_CHOOSING_LETTER; }));
    server.realtime->delayNextEvent("id-B", "id-A", 400ms);
    peerMoves(Handler::opponentHasPlacedOwnLetterEvent, u'd');
    ASSERT_TRUE(frames([&] { return c.currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER; }));
    // Sent as a small d, held by the game as a capital.
    EXPECT_EQ(c.opponentLetterChosen, u'D');
    // The placing notice was move 1 and the delayed letter move 2.
    EXPECT_EQ(c.mpGameControllerInstance->moves().receivedCount(), 2);
}

}  // namespace
}  // namespace tallowmir::matchtest
