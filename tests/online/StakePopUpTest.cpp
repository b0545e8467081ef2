#include "online/MultiplayerPopUpController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "match/MatchComponents.h"
#include "online/MultiplayerGameController.h"
#include "online/OnlineComponents.h"
#include "online/SearchingForPlayersPopUpController.h"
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
        MultiplayerGameController::isFakeStarting = false;
        MultiplayerGameController::isMultiplayerGameFound = false;
        GlobalVars::goldCoins = coins;
        registerMatchComponents(h.registry());
        registerOnlineComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.putScene("Menu", {{"objects", json::array({{{"name", "Menu"}}})}});
        h.loadScene("Menu");
        auto& holder = h.engine().createObject("OnlineServices");
        online = &holder.addComponent<MultiplayerGameController>();
        online->useRelay(&relay);
        holder.addComponent<tests::RelayPoller>().relay = &relay;
        online->photonLogIn(u"id-Ana", u"Ana");
        relay.scriptConnectedToMaster();
        relay.scriptJoinedLobby();
        h.step();
    }
    ~StakePopUp() {
        GlobalVars::goldCoins = 0;
    }
    std::string caption(int stake) {
        const auto* t = h.find("MultiplayerPopUp/Panel/Stakes/Stake" + std::to_string(stake) + "/Caption");
        if (!t || !t->activeInHierarchy()) return "(hidden)";
        return platform::engine::toUtf8(t->getComponent<platform::ui::Text>()->text);
    }
    int joins() const { return static_cast<int>(std::count(relay.calls().begin(), relay.calls().end(), "joinRandomRoom")); }

    tests::SceneHarness h;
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
    room.localActor = room.masterActor = 1;
    room.players = {{1, u"id-Ana", u"Ana", false, true, true}};
    p.relay.scriptJoinedRoom(room);
    p.h.step();
    p.pointer.tap("SearchingForPlayersPopUp/Panel/CrossButton");
    p.h.step();
    EXPECT_EQ(p.h.find("SearchingForPlayersPopUp"), nullptr);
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

}  // namespace
}  // namespace tallowmir
