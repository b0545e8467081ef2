#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "backend/LeaderboardController.h"
#include "menu/ContentWithTabsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/backend/Statistics.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::GameObject;
using platform::engine::toUtf8;

// More than the hundred places a board lists, so 30 seeded accounts stay off the page and the
// player can rank outside the top list.
constexpr int kSeeded = 130;
// Picked by i % 4, so seed 1 gets JP, seed 2 the empty code, seed 3 ZZ and seed 4 BG. The empty
// code and ZZ cover the fallback: both are expected to show the same general sprite instead of a
// flag.
const char* const kCountries[] = {"BG", "JP", "", "ZZ"};

// The stand-in services with 130 ranked accounts, and the player signed in as a guest.
class LeaderboardPage : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // This flag is static and outlives a test, so it is cleared before the game starts here
        // and again in TearDown. Otherwise a login from one test would still count in the next.
        LeaderboardController::hasLogged = false;
        for (int i = 1; i <= kSeeded; ++i) {
            const Account account = accountOf("LoginWithCustomID", {{"CustomId", "seed-" + std::to_string(i)}, {"CreateAccount", true}});
            ASSERT_EQ(direct->postJson("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Seed " + std::to_string(i)}}, account.ticket).status,
                      200);
            // Seed i has 1000 - i wins of each board and the country of its turn.
            serverAdds(account.id, 1000 - i, kCountries[i % 4]);
        }
        GlobalVars::LoadGameData();
        startGame();
        ContentWithTabsController::registerType(harness().registry());
        // Set before the login, because the account takes this name and the board later lists the
        // player under it.
        GlobalVars::setPlayerName(u"Quillon");
        manager().LoginWithCustomID(manager().generateCustomID(), true);
        ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1; }));
        runFor(1);
    }
    void TearDown() override {
        LeaderboardController::hasLogged = false;
        BackendFixture::TearDown();
    }

    // The back end's own step: the win boards move only when it pays a win.
    void serverAdds(const std::string& playerId, int weekly, const std::string& country, int monthly = -1) {
        // Any negative monthly value means the same number as weekly, so the seeding loop passes
        // one count for both boards.
        auto& database = host->backend().database();
        const std::int64_t now = std::time(nullptr);
        ASSERT_TRUE(database.transaction([&] {
            services::backend::Statistics::add(database, playerId, "Weekly Wins", weekly, now);
            services::backend::Statistics::add(database, playerId, "Monthly Wins", monthly < 0 ? weekly : monthly, now);
            database.prepare("UPDATE players SET country = ? WHERE id = ?").bind(1, country).bind(2, playerId).run();
            return true;
        }));
    }

    LeaderboardController& openPage() {
        GameObject& canvas = harness().engine().createObject("Canvas");
        canvas.addComponent<platform::ui::Canvas>();
        harness().engine().instantiate("Prefabs/MainMenu/LeaderboardPanel", &canvas);
        harness().step();
        return *LeaderboardController::instance;
    }

    GameObject& list(const char* board) { return *harness().find(std::string("Canvas/LeaderboardPanel/") + board + "/Viewport/Content"); }
    std::string text(GameObject& row, const char* part) { return toUtf8(row.findChild(part)->getComponent<platform::ui::Text>()->text); }
    platform::ui::Image& image(GameObject& row, const char* part) { return *row.findChild(part)->getComponent<platform::ui::Image>(); }
};

TEST_F(LeaderboardPage, WeeklyTopHundredWithMedalsFlagsAndTheOwnRowBelowIt) {
    // Three weekly wins are fewer than the 870 of seed 130, which puts the player at place 131.
    // The 1500 monthly wins beat the 999 of seed 1, which puts the player first on the other
    // board.
    serverAdds(toUtf8(manager().PlayFabId), 3, "BG", 1500);
    LeaderboardController& page = openPage();
    EXPECT_EQ(list("WeeklyBoard").childCount(), 0) << "nothing loads before the page is shown";
    page.PlayFabLoggedInNow();
    EXPECT_TRUE(harness().find("Canvas/LeaderboardPanel/WeeklyBoard/Loading")->activeSelf());
    // The hundred rows of the top list plus the player's own row, which comes last at index 100.
    ASSERT_TRUE(runUntil([&] { return list("WeeklyBoard").childCount() == 101; }));
    EXPECT_FALSE(harness().find("Canvas/LeaderboardPanel/WeeklyBoard/Loading")->activeSelf());
    EXPECT_EQ(page.weeklyBoardCount, 100);

    GameObject& first = *list("WeeklyBoard").child(0);
    EXPECT_EQ(text(first, "Name"), "Seed 1");
    EXPECT_EQ(text(first, "Score"), "999");
    EXPECT_TRUE(first.findChild("Medal")->activeSelf());
    EXPECT_EQ(image(first, "Medal").sprite, "emoji/1f947");
    EXPECT_EQ(image(*list("WeeklyBoard").child(2), "Medal").sprite, "emoji/1f949");
    GameObject& fourth = *list("WeeklyBoard").child(3);
    EXPECT_FALSE(fourth.findChild("Medal")->activeSelf());
    EXPECT_EQ(text(fourth, "Position"), "4");
    struct Flag { int row; const char* sprite; };
    // Row r holds seed r + 1, so row 0 is seed 1 with JP and row 3 is seed 4 with BG.
    for (const Flag& f : {Flag{0, "emoji/flag-jp"}, Flag{1, "emoji/1f310"}, Flag{2, "emoji/1f310"}, Flag{3, "emoji/flag-bg"}})
        EXPECT_EQ(image(*list("WeeklyBoard").child(f.row), "Flag").sprite, f.sprite) << "seed " << f.row + 1;

    GameObject& own = *list("WeeklyBoard").child(100);
    EXPECT_EQ(text(own, "Name"), "Quillon");
    EXPECT_EQ(text(own, "Position"), "131") << "the back end's place, below the 130 seeded accounts";
    EXPECT_FALSE(own.findChild("Medal")->activeSelf());
    EXPECT_EQ(image(own, "Flag").sprite, "emoji/flag-bg");
    EXPECT_NE(image(own, "Fill").color, image(first, "Fill").color) << "the own row's background";

    // The monthly board has the player in its top list: no own row is asked for.
    harness().find("Canvas/LeaderboardPanel/MonthlyTab")->getComponent<platform::ui::Button>()->press();
    ASSERT_TRUE(runUntil([&] { return list("MonthlyBoard").childCount() == 100 && list("MonthlyBoard").activeSelf(); }));
    // Leaves time for an own row that was wrongly asked for to arrive; without the wait the count
    // of 100 could pass too early.
    runFor(0.5f);
    EXPECT_EQ(list("MonthlyBoard").childCount(), 100);
    EXPECT_FALSE(harness().find("Canvas/LeaderboardPanel/WeeklyBoard")->activeSelf()) << "one tab's list at a time";
    GameObject& mine = *list("MonthlyBoard").child(0);
    EXPECT_EQ(text(mine, "Name"), "Quillon");
    // The weekly own row serves as the reference colour, so the player's row is marked alike
    // inside and below a top list.
    EXPECT_EQ(image(mine, "Fill").color, image(own, "Fill").color);
}

TEST_F(LeaderboardPage, AnOwnPlaceInsideATopListWithoutThePlayerShowsAStar) {
    // 996 wins draw level with seed 4, so the back end's place for the player lies well inside the
    // top hundred. As the changed name matches no listed row, an own row is still added, and it
    // shows a star instead of a place that would contradict the list above it.
    serverAdds(toUtf8(manager().PlayFabId), 996, "", 996);
    // The board knows the player by the name the account had; the game's name has changed since.
    GlobalVars::setPlayerName(u"Renamed");
    LeaderboardController& page = openPage();
    page.PlayFabLoggedInNow();
    ASSERT_TRUE(runUntil([&] { return list("WeeklyBoard").childCount() == 101; }));
    GameObject& own = *list("WeeklyBoard").child(100);
    EXPECT_EQ(text(own, "Name"), "Quillon");
    EXPECT_EQ(text(own, "Position"), "*");
    EXPECT_FALSE(own.findChild("Medal")->activeSelf());
}

}  // namespace
}  // namespace tallowmir
