/*
 * Checks the two notices that lie over the game: the connection overlay and the notification
 * pop-up. Both are made from their templates, then driven by calling their handlers or invoking
 * their buttons directly, and are judged by whether their objects can still be found by name.
 * Closing takes effect over time or on a later step, so a test has to run or step the game before
 * it looks. Time limits are tested by moving the harness clock by hand.
 */
#include <gtest/gtest.h>

#include "frontend/FadeAlphaCanvasGroup.h"
#include "online/NoInternetConnectionController.h"
#include "online/NotificationPopUpController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

class Notices : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        startGame(Wire::Scripted);
    }
    // Makes a new pop-up at each call, so a test may hold several at once. They share the
    // template's name until a test renames them.
    NotificationPopUpController& notification() {
        auto* object = harness().engine().instantiate("Prefabs/PopUpMenus/NotificationPopUp");
        EXPECT_NE(object, nullptr);
        return *object->getComponent<NotificationPopUpController>();
    }
    bool exists(const char* name) { return harness().find(name) != nullptr; }
};

TEST_F(Notices, TheOverlayGoesOnlyAfterItsOwnFadeOutAndIgnoresASecondClose) {
    auto* overlay = harness().engine().instantiate(NoInternetConnectionController::kTemplate);
    ASSERT_NE(overlay, nullptr);
    auto* group = overlay->getComponent<platform::ui::CanvasGroup>();
    harness().step();
    EXPECT_LT(group->alpha, 0.5f) << "it fades in";
    runFor(0.7f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    auto& close = *overlay->getComponent<NoInternetConnectionController>();
    // Another, shorter fade elsewhere ends first; the overlay keeps waiting for its own.
    auto& other = harness().engine().createObject("Other").addComponent<platform::ui::CanvasGroup>();
    close.closeButtonClicked();
    // Run as a routine of the overlay's own controller, so that its end after 0.1 seconds is one
    // the overlay could mistake for the end of its own fade. At 0.3 seconds the overlay must still
    // exist, and at 0.7 it must be gone.
    close.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&other, 0, 0.1f));
    close.closeButtonClicked();
    runFor(0.3f);
    EXPECT_TRUE(exists("NoInternetConnectionPopUp"));
    runFor(0.4f);
    EXPECT_FALSE(exists("NoInternetConnectionPopUp"));
}

TEST_F(Notices, ButtonsAndTextsFollowTheCountAndATapRunsOneCallback) {
    struct Case {
        int buttons;
        bool left, right, withText, withoutText;
    };
    // A single button uses the left place. Without buttons the message moves to a separate text
    // object, though the loop also expects the hidden one to hold the message.
    const Case cases[] = {{0, false, false, false, true}, {1, true, false, true, false}, {2, true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        auto& n = notification();
        n.setupNotification(u"Rival has invited you to play in 100", c.buttons, {[] {}, [] {}}, {u"DECLINE", u"ACCEPT"}, 0);
        EXPECT_EQ(n.leftButton->gameObject().activeSelf(), c.left);
        EXPECT_EQ(n.rightButton->gameObject().activeSelf(), c.right);
        EXPECT_EQ(n.notificationText->gameObject().activeSelf(), c.withText);
        EXPECT_EQ(n.notificationTextWithoutButtons->gameObject().activeSelf(), c.withoutText);
        EXPECT_EQ(n.notificationText->text, u"Rival has invited you to play in 100");
        n.gameObject().destroy();
        harness().step();
    }

    int declined = 0, accepted = 0;
    auto& two = notification();
    // The limit of 60 seconds is far off, so the notice can only have gone because of the tap.
    // Callbacks and labels are given in the order left, right.
    two.setupNotification(u"invite", 2, {[&] { ++declined; }, [&] { ++accepted; }}, {u"DECLINE", u"ACCEPT"}, 60);
    EXPECT_EQ(two.rightButton->gameObject().getComponentInChildren<platform::ui::Text>()->text, u"ACCEPT");
    two.rightButton->onClick.invoke();
    two.leftButton->onClick.invoke();  // the notice is already going
    harness().step();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(declined, 0);
    EXPECT_FALSE(exists("NotificationPopUp"));

    auto& wrong = notification();
    // A count outside 0 to 2 is refused with a log line, and isNotificationSetup stays false.
    wrong.setupNotification(u"x", 3, {}, {}, 0);
    EXPECT_FALSE(wrong.isNotificationSetup);
    EXPECT_TRUE(harness().log().contains("Notification number of buttons must be 0,1 or 2. numberOfButtons = 3"));
}

TEST_F(Notices, ALimitedNoticeGoesAfterItsTimeAndAnUnlimitedOneStaysUntilTapped) {
    auto& limited = notification();
    // Both notices come from one template, so they need different names for exists to tell them
    // apart.
    limited.gameObject().setName("Limited");
    limited.setupNotification(u"Rival declined your invite.", 0, {}, {}, 10);
    auto& unlimited = notification();
    unlimited.gameObject().setName("Unlimited");
    unlimited.setupNotification(u"There is a problem with your connection please try to matchmake again", 0, {}, {}, 0);
    harness().step();
    // The clock stands at 9.5 of the 10 seconds here and at 10.1 after the next advance, on either
    // side of the limit. A limit of 0 means none, so the other notice also outlasts the further
    // 100 seconds.
    harness().clockSource().advance(9.5);
    harness().step();
    EXPECT_TRUE(exists("Limited"));
    harness().clockSource().advance(0.6);
    harness().step(2);
    EXPECT_FALSE(exists("Limited"));
    harness().clockSource().advance(100);
    harness().step(2);
    ASSERT_TRUE(exists("Unlimited"));
    unlimited.notificationClicked();
    harness().step();
    EXPECT_FALSE(exists("Unlimited"));
}

}  // namespace
}  // namespace tallowmir
