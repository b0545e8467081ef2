#pragma once

#include <string>
#include <vector>

#include "backend/LeaderboardData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class ContentWithTabsController;

// The main menu's leaderboard page: this week's and this month's top 100 by wins behind two tabs, with the
// player's own row added below a list that does not hold them. A board loads each time the page is shown
// (once it has been shown in the run) and each time a tab is chosen on its tab control.
class LeaderboardController : public platform::engine::Behaviour {
public:
    enum class TabIndexLeaderBoard : int { WEEKLY = 0, MONTHLY = 1 };
    static constexpr const char* kWeeklyStatistic = "Weekly Wins";
    static constexpr const char* kMonthlyStatistic = "Monthly Wins";
    static constexpr int kMenuPage = 3;

    static inline bool hasLogged = false;
    static inline bool isDisplayNameReady = false;

    platform::engine::Ref<ContentWithTabsController> tabController;
    platform::engine::Template rowTemplate;
    platform::engine::Ref<platform::ui::RectTransform> weeklyGridHolder;
    platform::engine::Ref<platform::engine::GameObject> weeklyLoading;
    platform::engine::Ref<platform::ui::RectTransform> monthlyGreedHolder;
    platform::engine::Ref<platform::engine::GameObject> monthlyLoading;
    platform::engine::Ref<platform::engine::GameObject> weeklyActiveLablel;
    platform::engine::Ref<platform::engine::GameObject> monthlyActiveLabel;
    float cellHeight = 110;
    float spacing = 12;
    int currentTab = 0;
    bool isFirstRun = true;
    static inline platform::engine::Ref<LeaderboardController> instance;
    int weeklyBoardCount = 0;
    int monthlyBoardCount = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The menu moved to this page.
    void PlayFabLoggedInNow();
    void tabClicked(int tab);
    void populateWeeklyBoard(const std::vector<LeaderboardData>& rows);
    void populateMonthlyBoard(const std::vector<LeaderboardData>& rows);
    void populateLocalPlayerInWeeklyLeaderboard(const LeaderboardData& row);
    void populateLocalPlayerInMonthlyLeaderboard(const LeaderboardData& row);
    void PlayfabDisplaynameReady(const std::u16string& name);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void populate(const std::vector<LeaderboardData>& rows, bool monthly);
    void populateLocalPlayer(const LeaderboardData& row, bool monthly);
    void load(bool monthly);
};

}  // namespace tallowmir
