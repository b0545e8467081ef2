/*
 * Checks which pop-ups the queue accepts, in what order it shows them, and how closing, pausing,
 * cancelling and fading affect that order. The first two tests call the rules directly; the others
 * run a real queue object in a scene, where nothing happens until frames are stepped. Most of them
 * put up a "blocker" first, so that later entries have to wait and compete. Each pop-up added
 * through the fixture records its label and game time when shown, and the tests compare these
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/PopUpQueueController.h"
#include "frontend/PopUpQueueRules.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::GameObject;
using platform::engine::Template;
using platform::ui::CanvasGroup;
using Entry = PopUpQueueController::PopUpQueueObject;

TEST(PopUpQueueRules, AcceptanceByName) {
    struct Step {
        const char* name;
        bool accepted;
    };
    // The order of the steps matters, because one rules object remembers what it has accepted. The
    // weekly notice passes once and is then refused, and the first success closes the door to
    // later cloud notices.
    const Step steps[] = {
        {"CloudProgressPopUp", true},
        {"WeeklyRewardsPopUp", true},
        {"WeeklyRewardsPopUp", false},  // once per run, counted when queued
        {"CloudErrorPopUp", true},
        {"GetCoinsPopUp", true},
        {"CloudSuccessPopUp", true},
        {"CloudErrorPopUp", false},  // every cloud notice after a success is dropped
        {"CloudSuccessPopUp", false},
        {"cloudErrorPopUp", true},  // case-sensitive
        {"GetCoinsPopUp", true},
        {"RateBoxPopUp", true},
    };
    PopUpQueueRules rules;
    for (const Step& step : steps) EXPECT_EQ(rules.accept(step.name), step.accepted) << step.name;
}

TEST(PopUpQueueRules, HighestPriorityFirstEarliestAmongEquals) {
    struct Case {
        std::vector<int> priorities;
        int next;
    };
    // The result is an index into the list, not a priority: {0, 5, 5, 2} gives 1, the first of the
    // two fives, and an empty list gives -1.
    const Case cases[] = {
        {{}, -1},
        {{2, 9, 8}, 1},
        {{8, 8}, 0},
        {{0, 5, 5, 2}, 1},
        {{-3, -1}, 1},  // negative priorities still come out, lowest last
    };
    for (const Case& c : cases) EXPECT_EQ(PopUpQueueRules::nextIndex(c.priorities), c.next) << ::testing::PrintToString(c.priorities);
}

// A queue object in a scene, with notice templates that have alpha groups (the coin one has none).
class Queue : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"CloudProgressPopUp", "CloudSuccessPopUp", "CloudErrorPopUp", "WeeklyRewardsPopUp",
                                 "RateBoxPopUp"})
            s.harness().putTemplate(std::string("Prefabs/Test/") + name, object(name, json::array({component("CanvasGroup")})));
        s.harness().putTemplate("Prefabs/Test/GetCoinsPopUp", object("GetCoinsPopUp"));
        // The controller registers itself as Instance during this load, so the pointer can only be
        // fetched afterwards.
        ASSERT_TRUE(s.loadObjects(json::array({object("PopUpQueue", json::array({component("PopUpQueueController")}))})));
        queue = PopUpQueueController::Instance.get();
        ASSERT_NE(queue, nullptr);
    }

    // Queues a notice whose callback records its label and the game time it was shown at.
    PopUpQueueController::Ticket add(const std::string& templateName, int priority, const std::string& label = "") {
        Entry entry;
        entry.popUp = Template{"Prefabs/Test/" + templateName};
        entry.priority = priority;
        // The label becomes the object's name when the pop-up is shown, which is how close() finds
        // it. Tests that show the same template twice need different labels to tell the two apart.
        const std::string shownAs = label.empty() ? templateName : label;
        entry.callback = [this, shownAs](GameObject& popUp) {
            shown.push_back(shownAs);
            times.push_back(s.harness().time().time());
            popUp.setName(shownAs);
        };
        // The ticket is 0 when the queue's rules drop the entry; otherwise it can be passed to
        // cancel().
        return queue->addToQueue(std::move(entry));
    }
    // Destroying the object is all that closing means here; the queue notices it in a later frame.
    // A failed assertion leaves only this helper, not the calling test.
    void close(const std::string& label) {
        GameObject* popUp = s.find(label);
        ASSERT_NE(popUp, nullptr) << label << " is not on screen";
        popUp->destroy();
    }

    FrontendScene s;
    // The scene owns the controller; this is only a view of it.
    PopUpQueueController* queue = nullptr;
    std::vector<std::string> shown;
    std::vector<float> times;
};

TEST_F(Queue, ShowsByPriorityEachOneSecondAfterThePreviousCloses) {
    add("GetCoinsPopUp", 0, "first");
    s.step();
    ASSERT_EQ(shown, std::vector<std::string>{"first"}) << "an entry queued before any home panel shows at once";
    // These are added in the order 2, 9, 8 while the first is up, so showing them as 9, 8, 2
    // proves that priority decides and not arrival.
    add("CloudProgressPopUp", 2);
    add("CloudErrorPopUp", 9);
    add("GetCoinsPopUp", 8, "coins");
    s.stepSeconds(3);
    EXPECT_EQ(shown.size(), 1u) << "nothing else while the first one is up";

    const std::vector<std::string> expected = {"first", "CloudErrorPopUp", "coins", "CloudProgressPopUp"};
    for (size_t i = 1; i < expected.size(); ++i) {
        close(shown.back());
        // One frame lets the queue see that the pop-up is gone; the gap is measured from here.
        s.step();
        const float closedAt = s.harness().time().time();
        s.stepSeconds(1.1f);
        ASSERT_EQ(shown.size(), i + 1);
        EXPECT_EQ(shown.back(), expected[i]);
        EXPECT_NEAR(times.back() - closedAt, 1.0f, 0.05f) << expected[i] << " comes 1 s after the previous closed";
    }
}

TEST_F(Queue, EqualPrioritiesInTheOrderQueued) {
    // While the blocker is up both coin notices are waiting together, so the tie between their
    // equal priorities is really decided by the queue.
    add("RateBoxPopUp", 5, "blocker");
    s.step();
    add("GetCoinsPopUp", 8, "coins A");
    add("GetCoinsPopUp", 8, "coins B");
    for (const char* label : {"blocker", "coins A"}) {
        close(label);
        s.stepSeconds(1.2f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"blocker", "coins A", "coins B"}));
}

TEST_F(Queue, FadesInAndHandsThePopUpToTheCallback) {
    int fadeEnds = 0;
    FadeAlphaCanvasGroup::FadeAlphaCanvsGrFinished.add([&] { ++fadeEnds; });
    GameObject* handed = nullptr;
    Entry entry;
    entry.popUp = Template{"Prefabs/Test/WeeklyRewardsPopUp"};
    // This callback bypasses add(), so the weekly notice never enters shown; the final check
    // therefore expects the coin notice alone.
    entry.callback = [&](GameObject& popUp) { handed = &popUp; };
    queue->addToQueue(std::move(entry));
    s.step();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed, queue->instantiatedCurrent());
    EXPECT_EQ(handed->getComponent<CanvasGroup>()->alpha, 0) << "created transparent, in the frame of the callback";
    s.stepSeconds(0.6f);
    EXPECT_EQ(handed->getComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(fadeEnds, 1) << "the queue's fade-in raises the process-wide event";

    handed->destroy();
    add("GetCoinsPopUp", 8);
    s.stepSeconds(1.1f);
    EXPECT_EQ(shown, std::vector<std::string>{"GetCoinsPopUp"}) << "a template without an alpha group still reaches its callback";
}

TEST_F(Queue, DroppedEntriesNeverShow) {
    add("RateBoxPopUp", 0, "blocker");
    s.step();
    EXPECT_NE(add("WeeklyRewardsPopUp", 5), 0);
    EXPECT_EQ(add("WeeklyRewardsPopUp", 5), 0) << "dropped even though the first has not been shown";
    add("CloudSuccessPopUp", 2);
    EXPECT_EQ(add("CloudErrorPopUp", 9), 0);
    EXPECT_NE(add("GetCoinsPopUp", 8), 0) << "other notices are still accepted";
    // The three are the first weekly notice, the success and the coins. The blocker is on screen
    // and no longer counts as waiting.
    EXPECT_EQ(queue->waitingCount(), 3);
}

TEST_F(Queue, CloudSuccessWaitingAtThePauseIsCreatedInvisible) {
    add("RateBoxPopUp", 0, "blocker");
    s.step();
    add("CloudSuccessPopUp", 2, "early success");
    queue->setIsIngame(true);  // the home panel goes
    // The paused frame is needed: the queue deals with a waiting success while stepping, not
    // inside setIsIngame().
    s.step();
    queue->setIsIngame(false);
    s.step();
    // A later success would be dropped by the cloud rule, so the second visible one is another notice.
    add("GetCoinsPopUp", 1, "coins");

    close("blocker");
    // With priority 2 against 1 the success still comes before the coins; being invisible does not
    // cost it its turn.
    s.stepSeconds(1.1f);
    ASSERT_EQ(shown.back(), "early success");
    s.stepSeconds(1);
    EXPECT_EQ(s.find("early success")->getComponent<CanvasGroup>()->alpha, 0) << "exists but stays invisible";
    EXPECT_EQ(shown.size(), 2u) << "and holds the queue until its owner removes it";
    close("early success");
    s.stepSeconds(1.1f);
    EXPECT_EQ(shown.back(), "coins");
}

TEST_F(Queue, CloudSuccessQueuedAfterTheFirstPausedFrameStaysVisible) {
    add("RateBoxPopUp", 0, "blocker");
    s.step();
    queue->setIsIngame(true);
    s.step();
    // Queued one frame into the pause and followed by another paused frame, which shows that only
    // the first paused frame affects a waiting success.
    add("CloudSuccessPopUp", 2, "late success");
    s.step();
    queue->setIsIngame(false);
    close("blocker");
    s.stepSeconds(1.2f);
    ASSERT_EQ(shown.back(), "late success");
    s.stepSeconds(0.6f);
    EXPECT_EQ(s.find("late success")->getComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(Queue, APopUpClosedDuringThePauseStartsItsGapWhenThePauseEnds) {
    add("RateBoxPopUp", 0, "blocker");
    s.step();
    add("GetCoinsPopUp", 8, "coins");
    queue->setIsIngame(true);
    close("blocker");
    // Five seconds is far more than the one-second gap. If the gap ran during the pause, the coins
    // would appear at once on resuming instead of a second later.
    s.stepSeconds(5);
    EXPECT_EQ(shown.size(), 1u) << "paused: nothing is shown";
    queue->setIsIngame(false);  // a home panel exists again
    const float resumedAt = s.harness().time().time();
    s.stepSeconds(1.1f);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(times.back() - resumedAt, 1.0f, 0.05f);
}

TEST_F(Queue, CancelledEntriesNeverBlockTheQueue) {
    add("RateBoxPopUp", 0, "blocker");
    s.step();
    // Both stale notices have priority 9 and would be shown before the coins at 8 if cancelling
    // left them behind. One is removed by its ticket, the other by its template.
    const auto stale = add("CloudProgressPopUp", 9, "stale progress");
    add("CloudErrorPopUp", 9, "stale error");
    add("GetCoinsPopUp", 8, "coins");
    EXPECT_TRUE(queue->cancel(stale));
    EXPECT_FALSE(queue->cancel(stale)) << "already gone";
    EXPECT_EQ(queue->cancelWaiting(Template{"Prefabs/Test/CloudErrorPopUp"}), 1);
    close("blocker");
    s.stepSeconds(1.2f);
    EXPECT_EQ(shown, (std::vector<std::string>{"blocker", "coins"}));
    EXPECT_FALSE(queue->cancel(0)) << "the ticket of a dropped entry cancels nothing";
}

TEST_F(Queue, ATemplateThatCannotBeBuiltDoesNotBlockTheQueue) {
    Entry broken;
    broken.popUp = Template{"Prefabs/Test/Missing"};
    // The highest priority makes the queue try the broken entry first, so the coin notice appears
    // only if the queue moves on after the failure.
    broken.priority = 9;
    queue->addToQueue(std::move(broken));
    add("GetCoinsPopUp", 1);
    s.stepSeconds(1.2f);
    EXPECT_EQ(shown, std::vector<std::string>{"GetCoinsPopUp"});
}

}  // namespace
}  // namespace tallowmir
