/*
 * Taps through the shipped stake pop-up, the search and the game-found clip up to the match scene,
 * with a scripted relay in place of other players. A covered stake asks for a random room; a
 * failed join leads to a room of the client's own, where it is host, while a successful one makes
 * it the joiner. Once two players are in, the clip plays, and its closing event lets the host load
 * the match, which the joiner follows. The relay's call log tells what was asked of the service,
 * the active scene what happened locally.
 */
#include "online/MultiplayerPopUpController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "match/MatchComponents.h"
#include "online/MultiplayerGameController.h"
#include "online/OnlineComponents.h"
#include "online/SearchingForPlayersPopUpController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/services/RelayFake.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/RelayPoller.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {
namespace {

using nlohmann::json;

// The shipped stake pop-up over an empty menu, with the online service in the lobby of a scripted relay.
struct StakePopUp {
    explicit StakePopUp(int coins) : pointer(h) {
        // These flags and the coins are static and outlive a case, so they are set before the
        // scene and the pop-up can read them.
        MultiplayerGameController::isFakeStarting = false;
        MultiplayerGameController::isMultiplayerGameFound = false;
        GlobalVars::goldCoins = coins;
        registerMatchComponents(h.registry());
        registerOnlineComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.putScene("Menu", {{"objects", json::array({{{"name", "Menu"}}})}});
        h.putScene("InGame", {{"objects", json::array({{{"name", "Match"}}})}});
        h.loadScene("Menu");
        auto& holder = h.engine().createObject("OnlineServices");
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(&relay);
        // Polls the relay as the engine runs, so a scripted event takes effect in the next
        // h.step() and the cases need no service() call.
        holder.addComponent<tests::RelayPoller>().relay = &relay;
        online->photonLogIn(u"id-Ana", u"Ana");
        relay.scriptConnectedToMaster();
        relay.scriptJoinedLobby();
        h.step();
    }
    ~StakePopUp() {
        GlobalVars::goldCoins = 0;
    }
    // Answers "(hidden)" both for a missing caption and for one switched off by itself or by a
    // parent, so a hidden button reads the same however it was hidden.
    std::string caption(int stake) {
        const auto* t = h.find("MultiplayerPopUp/Panel/Stakes/Stake" + std::to_string(stake) + "/Caption");
        if (!t || !t->activeInHierarchy()) return "(hidden)";
        return platform::engine::toUtf8(t->getComponent<platform::ui::Text>()->text);
    }
    int joins() const { return static_cast<int>(std::count(relay.calls().begin(), relay.calls().end(), "joinRandomRoom")); }
    // Looks for the request made through the relay, which the other client follows; inMatch()
    // looks only at this client's scene. The host needs both, and the joiner must reach the second
    // without the first.
    bool askedToLoadTheMatch() const {
        return std::count(relay.calls().begin(), relay.calls().end(), "loadScene InGame") > 0;
    }
    bool inMatch() { return h.engine().activeSceneName() == "InGame"; }

    // A stake of 50, a room of its own, and Boris coming in: this client is the host.
    void findAsCreator() {
        h.engine().instantiate("Prefabs/PopUpMenus/MultiplayerPopUp");
        h.step();
        pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake50");
        // The failed random join has to come first: it sends the client on to a room of its own,
        // which the scripted join below then confirms.
        relay.scriptJoinRandomFailed(32760);
        h.step();
        platform::services::RelayRoom room;
        room.name = u"r";
        room.localActor = room.masterActor = 1;
        room.players = {{1, u"id-Ana", u"Ana", false, true, true}};
        relay.scriptJoinedRoom(room);
        h.step();
        relay.scriptPlayerEntered({2, u"id-Boris", u"Boris", false, false, false});
        h.step();
    }
    // A stake of 50 and Boris's waiting room joined: Boris is the host.
    void findAsJoiner() {
        h.engine().instantiate("Prefabs/PopUpMenus/MultiplayerPopUp");
        h.step();
        pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake50");
        platform::services::RelayRoom room;
        room.name = u"r";
        room.localActor = 2;
        // A master other than the local actor makes this client the joiner. Both players are
        // already in the list, so the game counts as found without a separate player-entered
        // event.
        room.masterActor = 1;
        room.players = {{1, u"id-Boris", u"Boris", false, false, true}, {2, u"id-Ana", u"Ana", false, true, false}};
        relay.scriptJoinedRoom(room);
        h.step();
    }
    platform::anim::Animator* gameFoundClip() {
        return h.component<platform::anim::Animator>("SearchingForPlayersPopUp/Panel/GameFound");
    }
    // Gives 0 when the pop-up, its controller or its states are missing, so a case that depends on
    // the length should check it first.
    float gameFoundSeconds() {
        platform::anim::Animator* clip = gameFoundClip();
        return clip && clip->controller && !clip->controller->states.empty() ? clip->controller->states.front().length : 0;
    }

    tests::SceneHarness h;
    // Built from the harness, so it must stay declared after it: members are initialised in
    // declaration order.
    tests::PointerDriver pointer;
    platform::services::RelayFake relay;
    MultiplayerGameController* online = nullptr;
};

TEST(StakePopUp, ButtonsTheCoinsCoverStartOneSearchEach) {
    StakePopUp p(500);
    ASSERT_NE(p.h.engine().instantiate("Prefabs/PopUpMenus/MultiplayerPopUp"), nullptr);
    p.h.step();
    EXPECT_EQ(p.caption(100), "PLAY FOR 100");
    EXPECT_EQ(p.caption(500), "PLAY FOR 500") << "a balance equal to the price is enough";
    EXPECT_EQ(p.caption(2500), "NO COINS");
    MultiplayerPopUpController::isntance->activateAvailableButtons();  // a second activation replaces the handler
    p.pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake2500");
    EXPECT_EQ(p.joins(), 0) << "a stake the coins do not cover starts nothing";
    p.pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake100");
    // One join after two activations shows that the handler was replaced; a handler added each
    // time would have given 2.
    EXPECT_EQ(p.joins(), 1);
    ASSERT_NE(p.h.find("SearchingForPlayersPopUp"), nullptr);
    EXPECT_EQ(platform::engine::toUtf8(p.h.find("SearchingForPlayersPopUp/Panel/Info")->getComponent<platform::ui::Text>()->text),
              "TRYING TO JOIN A ROOM...");
    EXPECT_EQ(p.caption(500), "(hidden)") << "all buttons wait while a search runs";
    p.pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake500");
    EXPECT_EQ(p.joins(), 1);
    ASSERT_TRUE(p.online->currentRoomType);
    EXPECT_EQ(p.online->currentRoomType->pay, 100);
}

TEST(StakePopUp, TheSearchingCrossIsRefusedUntilTheClientWaitsAlone) {
    StakePopUp p(500);
    p.h.engine().instantiate("Prefabs/PopUpMenus/MultiplayerPopUp");
    p.h.step();
    p.pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake100");
    p.pointer.tap("SearchingForPlayersPopUp/Panel/CrossButton");
    p.h.step();
    EXPECT_NE(p.h.find("SearchingForPlayersPopUp"), nullptr) << "the join is still pending";
    platform::services::RelayRoom room;
    room.name = u"r";
    // Ana alone in the joined room is the state in which the cross works: no join is pending and
    // no opponent has come.
    room.localActor = room.masterActor = 1;
    room.players = {{1, u"id-Ana", u"Ana", false, true, true}};
    p.relay.scriptJoinedRoom(room);
    p.h.step();
    p.pointer.tap("SearchingForPlayersPopUp/Panel/CrossButton");
    p.h.step();
    EXPECT_EQ(p.h.find("SearchingForPlayersPopUp"), nullptr);
    // Leaving a room leads back through the master server to the lobby, and the stakes stay
    // unavailable until that last step.
    p.relay.scriptLeftRoom();
    p.relay.scriptConnectedToMaster();
    p.relay.scriptJoinedLobby();
    p.h.step();
    EXPECT_EQ(p.caption(100), "PLAY FOR 100") << "the lobby join after the cancel enables the stakes again";
}

TEST(StakePopUp, TheGameFoundPictureReplacesTheSearchAndItsCross) {
    StakePopUp p(500);
    p.h.engine().instantiate("Prefabs/PopUpMenus/MultiplayerPopUp");
    p.h.step();
    p.pointer.tap("MultiplayerPopUp/Panel/Stakes/Stake50");
    platform::services::RelayRoom room;
    room.name = u"r";
    room.localActor = 2;
    room.masterActor = 1;
    room.players = {{1, u"id-Boris", u"Boris", false, false, true}, {2, u"id-Ana", u"Ana", false, true, false}};
    p.relay.scriptJoinedRoom(room);
    p.h.step();
    EXPECT_FALSE(p.h.find("SearchingForPlayersPopUp/Panel/Searching")->activeSelf());
    EXPECT_FALSE(p.h.find("SearchingForPlayersPopUp/Panel/CrossButton")->activeSelf());
    EXPECT_TRUE(p.h.find("SearchingForPlayersPopUp/Panel/GameFound")->activeSelf());
}

// The host loads the match 1.5 s after the game-found clip's closing event, and not on a clock of its own:
// a clip held still holds the match back.
TEST(StakePopUp, TheHostLoadsTheMatchFromTheGameFoundClipsClosingEvent) {
    StakePopUp p(500);
    p.findAsCreator();
    ASSERT_TRUE(p.online->isHost());
    ASSERT_NE(p.gameFoundClip(), nullptr);
    const float clip = p.gameFoundSeconds();
    // Rules out the 0 of a missing clip and leaves room for the margins of 0.05 s used below.
    ASSERT_GT(clip, 0.5f);
    EXPECT_TRUE(p.gameFoundClip()->isInState("GameFound"));

    p.h.stepSeconds(clip / 2);
    p.gameFoundClip()->setEnabled(false);
    // Longer than the half clip and 1.5 s that remain, so a timer running apart from the clip
    // would have loaded the match by now.
    p.h.stepSeconds(clip + 3);
    EXPECT_FALSE(p.askedToLoadTheMatch()) << "the clip has not ended";
    EXPECT_FALSE(p.inMatch());

    p.gameFoundClip()->setEnabled(true);
    // With a clip of 2 s, this runs the last 1 s and then 1.45 s of the wait, just short of the
    // load; the next 0.1 s passes the 1.5 s mark by 0.05 s.
    p.h.stepSeconds(clip / 2 + 1.5f - 0.05f);
    EXPECT_FALSE(p.inMatch()) << "the host waits 1.5 s after the clip's end";
    p.h.stepSeconds(0.1f);
    EXPECT_TRUE(p.askedToLoadTheMatch()) << "the other player follows through the scene synchronisation";
    EXPECT_TRUE(p.inMatch());
}

TEST(StakePopUp, TheJoinersGameFoundClipLoadsNothingItself) {
    StakePopUp p(500);
    p.findAsJoiner();
    ASSERT_FALSE(p.online->isHost());
    // Runs 0.5 s past the moment at which a host would have loaded, so the joiner had its chance
    // to do so by mistake.
    p.h.stepSeconds(p.gameFoundSeconds() + 2);
    EXPECT_FALSE(p.askedToLoadTheMatch());
    EXPECT_FALSE(p.inMatch()) << "the joiner waits for the host's scene";
    p.relay.scriptSceneLoad(u"InGame");
    p.h.step(2);
    EXPECT_TRUE(p.inMatch());
}

TEST(StakePopUp, ASearchingPopUpGoneInTheMiddleOfItsClipStartsNothing) {
    StakePopUp p(500);
    p.findAsCreator();
    p.h.stepSeconds(p.gameFoundSeconds() / 2);
    // Destroyed halfway through the clip, before the closing event, so nothing is left to start
    // the host's wait. The static instance must let go of the pop-up as well.
    p.h.find("SearchingForPlayersPopUp")->destroy();
    p.h.stepSeconds(p.gameFoundSeconds() + 3);
    EXPECT_FALSE(p.askedToLoadTheMatch());
    EXPECT_FALSE(p.inMatch());
    EXPECT_FALSE(SearchingForPlayersPopUpController::instance);
}

}  // namespace
}  // namespace tallowmir
