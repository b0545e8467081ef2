/*
 * Plays the weekly rewards through the real pop-up and checks them against three places: the local
 * counter, the coins on the back end and the cloud save. A test starts a run with play(), asks
 * with popUpIsDue() whether the back end offers a reward, taps a plate with claim(), and moves the
 * server clock before the next run. The guest id is kept across runs, so each run returns to the
 * same account. play(true) must come first, since it creates that account.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/PopUpQueueController.h"
#include "match/MatchComponents.h"
#include "menu/MenuCanvasController.h"
#include "menu/MenuComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "menu/WEeklyRewardsPopUpController.h"
#include "menu/WeeklyRewardsDayPlateController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"
#include "tests/support/PointerDriver.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::toUtf8;

// The time of day matters: one day and 60 seconds later it is 14:08:09 on 6 March, which crosses
// exactly one midnight.
constexpr std::int64_t kFirstDay = 1741183629;  // 5 March 2025 14:07:09 UTC
constexpr std::int64_t kDay = 24 * 3600;
constexpr const char* kPopUp = "WeeklyRewardsPopUp";

// The weekly rewards of one guest across server days, against the stand-in back end whose clock the test
// moves; each day is a new run of the game.
class WeeklyRewards : public BackendFixture {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the clock is there before any
    // fixture set-up begins.
    WeeklyRewards() { serverClock = std::make_shared<services::backend::ManualServerClock>(kFirstDay); }

    // Starts one run and returns once the guest is logged in and the cloud save is loaded. The
    // components, the pop-up path and the pointer driver are set up on each run, since they belong
    // to the harness of that run. A failed assertion in here leaves only this helper, and the test
    // goes on.
    void play(bool firstRun) {
        if (firstRun) {
            GlobalVars::LoadGameData();
            startGame();
        } else {
            restartGame();
        }
        platform::anim::registerComponents(harness().registry());
        registerMenuComponents(harness().registry());
        manager().weeklyRewardsPopUp.path = "Prefabs/PopUpMenus/WeeklyRewardsPopUp";
        pointer = std::make_unique<tests::PointerDriver>(harness());
        if (firstRun) {
            guestId = manager().generateCustomID();
            manager().LoginWithCustomID(guestId, true);
        } else {
            manager().LoginWithCustomID(guestId, false);  // the sign-in panel's guest button
        }
        // Being logged in is not enough: the claimed count is compared with the cloud save, so a
        // test must not look at it before that save has arrived.
        ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn() && PlayFabManager::playFabSaveLoaded(); }));
        if (firstRun) {
            // The tutorial was played: its end reaches the cloud save as well.
            GlobalVars::wasTutorialDone = true;
            GlobalVars::startTutorial = false;
            GlobalVars::SaveGameData();
            manager().SetUserData();
            // Leaves time for the upload to finish, because a later run of the same guest reads
            // this save back.
            runFor(2);
        }
        PopUpQueueController::Instance->setIsIngame(false);
    }

    // The back end's gate, as the home panel starts it.
    bool popUpIsDue() {
        // The wait may time out, and that is a valid outcome, so its result is ignored. The five
        // seconds after it let the pop-up settle, or give a late one time to appear, before the
        // final look.
        manager().startWeeklyRewardsRoutine();
        runUntil([&] { return harness().find(kPopUp) != nullptr; }, 3);
        runFor(5);
        return harness().find(kPopUp) != nullptr;
    }

    // Reads the text shown on one plate. With the default part, day 1 gives the path
    // "WeeklyRewardsPopUp/Panel/Plates/Day1/Collect/Caption".
    std::string plate(int day, const char* part = "Collect/Caption") {
        return pointer->textShownUtf8(std::string(kPopUp) + "/Panel/Plates/Day" + std::to_string(day) + "/" + part);
    }
    // Taps the plate and runs three seconds, enough for the back end's answer, the fade-out and
    // the cloud save. A test that must stop in between taps the plate itself.
    void claim(int day) {
        pointer->tap(std::string(kPopUp) + "/Panel/Plates/Day" + std::to_string(day));
        runFor(3);
    }

    // Logs in over the test's own connection, apart from the game. CreateAccount is false, so a
    // wrong id cannot quietly produce a new, empty account.
    Account guestAccount() { return accountOf("LoginWithCustomID", {{"CustomId", toUtf8(guestId)}, {"CreateAccount", false}}); }

    std::int64_t coinsOnBackEnd() {
        const Account guest = guestAccount();
        const auto answer = direct->postJson("/Client/GetUserInventory", json::object(), guest.ticket);
        // The fallback of -1 keeps a missing currency apart from a balance of 0.
        return answer.json()["data"]["VirtualCurrency"].value("GC", -1);
    }
    int cloudCounter() {
        const json records = recordsOf(guestAccount());
        // The record's value is itself JSON held in a string, so it is parsed a second time.
        const json save = json::parse(records["jsonSaveData"]["Value"].get<std::string>());
        // The counter is stored as a string that GlobalVars knows how to read, so the cloud's
        // value is put in the global for a moment and the game's own value is put back afterwards.
        // Without the restore, a check of the cloud would change the local count.
        const std::u16string kept = GlobalVars::_dailyRewardsCollectedNum;
        GlobalVars::_dailyRewardsCollectedNum = platform::engine::fromUtf8(save.value("_dailyRewardsCollectedNum", ""));
        const int count = GlobalVars::dailyRewardsCollectedNum();
        GlobalVars::_dailyRewardsCollectedNum = kept;
        return count;
    }

    std::u16string guestId;
    std::unique_ptr<tests::PointerDriver> pointer;
};

TEST_F(WeeklyRewards, EachServerDayPaysItsPlateOnceThroughTheBackEnd) {
    play(true);
    ASSERT_TRUE(popUpIsDue()) << "nothing claimed yet";
    EXPECT_EQ(plate(1), "COLLECT");
    for (int day = 2; day <= 7; ++day) EXPECT_EQ(plate(day), "PENDING") << day;
    EXPECT_EQ(plate(4, "Reward"), "700 GOLD");
    EXPECT_EQ(plate(7, "Day"), "DAY 7");
    claim(1);
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 1);
    // The guest starts with 250 coins and the first plate pays 100, which makes 350.
    EXPECT_EQ(coinsOnBackEnd(), 250 + 100);
    EXPECT_EQ(harness().find(kPopUp), nullptr) << "closed after the claim's fade-out";
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }));
    EXPECT_EQ(pointer->textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+100") << "the claimed day's gold";
    EXPECT_EQ(cloudCounter(), 1) << "the claim reached the cloud save before it was read back";
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 1) << "and the read-back kept it";

    play(false);
    EXPECT_FALSE(popUpIsDue()) << "the same server day: nothing due";

    serverClock->advance(kDay + 60);
    play(false);
    ASSERT_TRUE(popUpIsDue());
    EXPECT_EQ(plate(1), "COLLECTED");
    EXPECT_EQ(plate(2), "COLLECT");
    EXPECT_EQ(plate(3), "PENDING");
    claim(2);
    EXPECT_EQ(coinsOnBackEnd(), 250 + 100 + 300);
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }));
    EXPECT_EQ(pointer->textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+300");

    // Three days on it is 9 March, yet plate 3 is the one to collect: the plates follow the number
    // of claims, not the calendar.
    serverClock->advance(3 * kDay);
    play(false);
    ASSERT_TRUE(popUpIsDue()) << "a missed day costs nothing: the next plate waits";
    EXPECT_EQ(plate(3), "COLLECT");
    claim(3);
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 3);
    EXPECT_EQ(coinsOnBackEnd(), 250 + 100 + 300 + 500);
}

TEST_F(WeeklyRewards, ARefusedClaimShowsTheCloudErrorAndLeavesThePlateToClaim) {
    play(true);
    ASSERT_TRUE(popUpIsDue());
    claim(1);
    ASSERT_EQ(coinsOnBackEnd(), 350);

    // A pop-up opened again the same day (a second device, say): the back end refuses the second claim.
    GlobalVars::setDailyRewardsCollectedNum(0);
    // The pop-up is created directly, because the back end's gate would not offer it again on the
    // same server day. The local count was set back to 0, so plate 1 looks open and only the back
    // end can refuse.
    harness().engine().instantiate("Prefabs/PopUpMenus/WeeklyRewardsPopUp");
    harness().step();
    pointer->tap(std::string(kPopUp) + "/Panel/Plates/Day1");
    EXPECT_TRUE(runUntil([&] { return harness().find("CloudErrorPopUp") != nullptr; })) << "shown over the weekly pop-up";
    runFor(3);
    EXPECT_EQ(harness().find("CloudErrorPopUp"), nullptr) << "gone by itself";
    EXPECT_EQ(coinsOnBackEnd(), 350) << "paid once";
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 0) << "nothing counted for a refused claim";
    ASSERT_NE(harness().find(kPopUp), nullptr) << "the pop-up stays";
    EXPECT_EQ(plate(1), "COLLECT");
    auto* day1 = harness().find(std::string(kPopUp) + "/Panel/Plates/Day1")->getComponent<WeeklyRewardsDayPlateController>();
    // The refusal must end the plate's claiming state as well, or it would stay stuck in a claim
    // that is already over.
    EXPECT_FALSE(day1->isClaiming());
    claim(1);
    EXPECT_EQ(coinsOnBackEnd(), 350) << "tapped again, refused again";
}

TEST_F(WeeklyRewards, AGameStoppedBeforeTheCloudSaveKeepsTheClaimAndPaysItOnce) {
    play(true);
    ASSERT_TRUE(popUpIsDue());
    const json before = recordsOf(guestAccount());
    // claim() is not used here, since its three seconds would let the cloud save go out. The run
    // is ended as soon as the local count reaches 1.
    pointer->tap(std::string(kPopUp) + "/Panel/Plates/Day1");
    ASSERT_TRUE(runUntil([] { return GlobalVars::dailyRewardsCollectedNum() == 1; }));
    endGame();
    // Stopped before the claim's cloud save: the cloud still holds the save from before the claim.
    json data = json::object();
    // Puts back each record as it was before the claim. The publicStats record is left out, so
    // this write with Private permission does not touch it.
    for (const auto& [key, record] : before.items())
        if (key != "publicStats") data[key] = record["Value"];
    const auto restored = direct->postJson("/Client/UpdateUserData", {{"Data", data}, {"Permission", "Private"}}, guestAccount().ticket);
    ASSERT_EQ(restored.status, 200) << restored.body;
    // Confirms the starting point of the test: the cloud counts 0 claims while the local count is
    // 1 and the coins are already paid.
    ASSERT_EQ(cloudCounter(), 0);
    EXPECT_EQ(coinsOnBackEnd(), 350);

    play(false);
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 1) << "the cloud's older count does not undo the claim";
    EXPECT_FALSE(popUpIsDue());

    serverClock->advance(kDay + 60);
    play(false);
    ASSERT_TRUE(popUpIsDue());
    EXPECT_EQ(plate(2), "COLLECT") << "the next day's plate, not the same one again";
    claim(2);
    // The sum is 250 + 100 + 300; a repeated first plate would have given 450 instead.
    EXPECT_EQ(coinsOnBackEnd(), 650);
}

TEST_F(WeeklyRewards, TheMainMenuOffersTheDueRewardAndKeepsTheCarouselStillUntilItIsClaimed) {
    play(true);
    GlobalVars::setGameLaunchedNum(2);
    // These come on top of the components that play() registers, and before the scene is loaded,
    // so that the main menu's objects can be built.
    platform::physics::registerComponents(harness().registry());
    registerMatchComponents(harness().registry());
    ASSERT_TRUE(harness().loadScene("MainMenu"));
    ASSERT_TRUE(runUntil([&] { return harness().find(kPopUp) != nullptr; }, 10)) << "the home panel starts the gate";
    runFor(1);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler) << "the carousel does not move under the pop-up";
    EXPECT_EQ(plate(1), "COLLECT");
    claim(1);
    EXPECT_EQ(coinsOnBackEnd(), 350);
    // The flag has to fall again once the pop-up is gone, or the player could no longer swipe
    // between the menu pages.
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }));
    EXPECT_EQ(pointer->textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+100");
}

}  // namespace
}  // namespace tallowmir
