/*
 * Fills the weekly and monthly boards from PlayFabManager. A page change or a tab choice ends in
 * tabClicked, which calls load; load shows the loading sign and asks for the rows, and populate
 * builds them when they arrive. If the player is not among them, populate asks for the player's
 * own row and populateLocalPlayer adds it below. Replies come through callbacks that hold a Ref,
 * so one that arrives after the page is destroyed does nothing.
 */
#include "backend/LeaderboardController.h"

#include "backend/LeaderboardPlayerBoxController.h"
#include "backend/PlayFabManager.h"
#include "frontend/AudioManager.h"
#include "menu/ContentWithTabsController.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;

void LeaderboardController::awake() {
    isFirstRun = true;
    // The tab control tells the page its default tab when it starts, and every tab chosen after.
    if (tabController) {
        Ref<LeaderboardController> self(this);
        tabController->setupCallback([self](int tab) {
            if (self) self->tabClicked(tab);
        });
    }
    // Set on every awake, so the newest page is the one found here.
    instance = this;
}

void LeaderboardController::start() {
    // The page loads each time the menu moves to it.
    if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) {
        Ref<LeaderboardController> self(this);
        // The subscription is keyed by this component, which is how onDestroy can remove it again.
        menu->pageChanged.add(*this, [self](int, int to) {
            if (self && to == kMenuPage) self->PlayFabLoggedInNow();
        });
    }
}

void LeaderboardController::onDestroy() {
    if (MenuCanvasController* menu = MenuCanvasController::Instance.get()) menu->pageChanged.remove(*this);
    // A newer page may already have put itself here, so the reference is cleared only if it is
    // still this one.
    if (instance.get() == this) instance.reset();
}

// hasLogged is static: after the first visit, a page made later in the run loads as soon as its
// tab control reports a tab.
void LeaderboardController::PlayFabLoggedInNow() {
    hasLogged = true;
    tabClicked(currentTab);
}

void LeaderboardController::PlayfabDisplaynameReady(const std::u16string& name) {
    (void)name;
    // Does not set hasLogged, so before the first visit this only records the flag and loads
    // nothing.
    isDisplayNameReady = true;
    tabClicked(currentTab);
}

// The tab is stored before the hasLogged test, so a choice made early is the one loaded on the
// first visit. For example, the default tab 0 is reported at start and returns here; moving to
// menu page 3 then sets hasLogged and calls this again with 0, which loads the weekly board.
void LeaderboardController::tabClicked(int tab) {
    currentTab = tab;
    if (!hasLogged) return;
    // The first load comes from opening the page and makes no click sound. Later calls play it,
    // including those from a return to the page.
    if (isFirstRun)
        isFirstRun = false;
    else
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // A tab other than 0 or 1 is remembered but loads nothing.
    if (tab == static_cast<int>(TabIndexLeaderBoard::MONTHLY))
        load(true);
    else if (tab == static_cast<int>(TabIndexLeaderBoard::WEEKLY))
        load(false);
}

void LeaderboardController::load(bool monthly) {
    if (monthlyActiveLabel) monthlyActiveLabel->setActive(monthly);
    if (weeklyActiveLablel) weeklyActiveLablel->setActive(!monthly);
    if (PlayFabManager::Instance) {
        Ref<LeaderboardController> self(this);
        // The callback keeps its own copy of monthly, so a late reply fills the board it was asked
        // for even if the player has changed tabs since.
        PlayFabManager::Instance->getLeaderBoardData(monthly ? kMonthlyStatistic : kWeeklyStatistic,
                                                     [self, monthly](const std::vector<LeaderboardData>& rows) {
                                                         if (self) self->populate(rows, monthly);
                                                     });
    }
    const Ref<platform::ui::RectTransform>& holder = monthly ? monthlyGreedHolder : weeklyGridHolder;
    if (holder) holder->gameObject().setActive(false);
    if (const Ref<GameObject>& loading = monthly ? monthlyLoading : weeklyLoading) loading->setActive(true);
}

// These four only fix which board is meant; weekly and monthly share the same code below.
void LeaderboardController::populateWeeklyBoard(const std::vector<LeaderboardData>& rows) { populate(rows, false); }
void LeaderboardController::populateMonthlyBoard(const std::vector<LeaderboardData>& rows) { populate(rows, true); }
void LeaderboardController::populateLocalPlayerInWeeklyLeaderboard(const LeaderboardData& row) { populateLocalPlayer(row, false); }
void LeaderboardController::populateLocalPlayerInMonthlyLeaderboard(const LeaderboardData& row) { populateLocalPlayer(row, true); }

void LeaderboardController::populate(const std::vector<LeaderboardData>& rows, bool monthly) {
    platform::ui::RectTransform* holder = (monthly ? monthlyGreedHolder : weeklyGridHolder).get();
    int& count = monthly ? monthlyBoardCount : weeklyBoardCount;
    if (holder) {
        GameObject& container = holder->gameObject();
        for (int i = 0; i < container.childCount(); ++i) container.child(i)->destroy();
        platform::engine::Vector2 size = holder->sizeDelta();
        // The list does not grow by itself, so its height is set from the row count. With the
        // default 110 and 12, 100 rows give 122 * 100 = 12200. A spacing is counted after the last
        // row too.
        size.y = (cellHeight + spacing) * static_cast<float>(rows.size());
        holder->setSizeDelta(size);
    }
    count = 0;
    bool playerPresent = false;
    for (const LeaderboardData& row : rows) {
        // Counted before the skip below, so the count equals the number of rows received even when
        // no boxes can be made.
        ++count;
        // The player is recognised by display name, not by an account id.
        if (row.playerName == GlobalVars::playerName()) playerPresent = true;
        if (!holder || rowTemplate.empty()) continue;
        if (GameObject* box = engine().instantiate(rowTemplate, &holder->gameObject()))
            if (auto* controller = box->getComponentInChildren<LeaderboardPlayerBoxController>(true))
                controller->setupBox(row.position, row.playerName, row.score, row.location);
    }
    // Asked for only after count is final, because populateLocalPlayer compares the player's place
    // with it.
    if (!playerPresent && PlayFabManager::Instance) {
        Ref<LeaderboardController> self(this);
        PlayFabManager::Instance->getPlayerLeaderboardData(monthly ? kMonthlyStatistic : kWeeklyStatistic,
                                                           [self, monthly](const LeaderboardData& row) {
                                                               if (self) self->populateLocalPlayer(row, monthly);
                                                           });
    }
    if (holder) holder->gameObject().setActive(true);
    if (const Ref<GameObject>& loading = monthly ? monthlyLoading : weeklyLoading) loading->setActive(false);
}

void LeaderboardController::populateLocalPlayer(const LeaderboardData& row, bool monthly) {
    platform::ui::RectTransform* holder = (monthly ? monthlyGreedHolder : weeklyGridHolder).get();
    if (!holder || rowTemplate.empty()) return;
    // With 100 rows listed, place 137 is passed on as 137, while place 42 or 100 becomes -1.
    const int count = monthly ? monthlyBoardCount : weeklyBoardCount;
    // A place inside the top list the player is not in is not theirs to show.
    const int position = count < row.position ? row.position : -1;
    if (GameObject* box = engine().instantiate(rowTemplate, &holder->gameObject()))
        if (auto* controller = box->getComponentInChildren<LeaderboardPlayerBoxController>(true))
            controller->setupBox(position, row.playerName, row.score, row.location);
}

// The strings are the names under which data and events find these members, odd spellings such as
// "monthlyGreedHolder" and "weeklyActiveLablel" included. Changing one here means changing it
// wherever it is used by name.
void LeaderboardController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LeaderboardController>("LeaderboardController")
        .field("tabController", &LeaderboardController::tabController)
        .field("rowTemplate", &LeaderboardController::rowTemplate)
        .field("weeklyGridHolder", &LeaderboardController::weeklyGridHolder)
        .field("weeklyLoading", &LeaderboardController::weeklyLoading)
        .field("monthlyGreedHolder", &LeaderboardController::monthlyGreedHolder)
        .field("monthlyLoading", &LeaderboardController::monthlyLoading)
        .field("weeklyActiveLablel", &LeaderboardController::weeklyActiveLablel)
        .field("monthlyActiveLabel", &LeaderboardController::monthlyActiveLabel)
        .field("cellHeight", &LeaderboardController::cellHeight)
        .field("spacing", &LeaderboardController::spacing)
        .method("tabClicked", &LeaderboardController::tabClicked)
        .method("PlayFabLoggedInNow", &LeaderboardController::PlayFabLoggedInNow);
}

}  // namespace tallowmir
