/*
 * Turns a pop-up from a template into a notice with text and up to two buttons, and destroys its
 * game object on a click or when its time is up. setupNotification shows or hides the parts that
 * fit the button count, hooks up the clicks and sets isNotificationSetup last. Until that flag is
 * set, update and notificationClicked do nothing.
 */
#include "online/NotificationPopUpController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Ref;

void NotificationPopUpController::setUpButton(platform::ui::Button& button, const std::u16string& caption,
                                              std::function<void()> callback, bool closes) {
    button.gameObject().setActive(true);
    if (auto* text = button.gameObject().getComponentInChildren<platform::ui::Text>(true)) text->text = caption;
    Ref<NotificationPopUpController> self(this);
    // A click may arrive while the notice is being destroyed, so self is tested first. The
    // callback may itself destroy the notice, hence the second test before closing it.
    button.onClick.addListener([self, callback = std::move(callback), closes] {
        if (!self || self->gameObject().isDestroying()) return;
        if (callback) callback();
        if (closes && self) self->gameObject().destroy();
    });
}

void NotificationPopUpController::setupNotification(const std::u16string& notification, int numberOfButtons,
                                                    std::vector<std::function<void()>> buttonCallbacks,
                                                    std::vector<std::u16string> buttonsText, int ttl) {
    if (numberOfButtons < 0 || numberOfButtons > 2) {
        Log::error("Notification number of buttons must be 0,1 or 2. numberOfButtons = " + std::to_string(numberOfButtons));
        return;
    }
    // Shorter lists are padded with empty entries, so indexes 0 and 1 exist below. An empty
    // callback is skipped on a click.
    buttonCallbacks.resize(2);
    buttonsText.resize(2);
    clickClosesWhole = numberOfButtons == 0;
    if (numberOfButtons == 0) {
        if (leftButton) leftButton->gameObject().setActive(false);
        if (rightButton) rightButton->gameObject().setActive(false);
    } else {
        // A lone button runs its callback and leaves the notice up; with two buttons, either one
        // also closes it.
        if (leftButton) setUpButton(*leftButton, buttonsText[0], buttonCallbacks[0], numberOfButtons == 2);
        if (numberOfButtons == 2 && rightButton) setUpButton(*rightButton, buttonsText[1], buttonCallbacks[1], true);
        if (numberOfButtons == 1 && rightButton) rightButton->gameObject().setActive(false);
    }
    if (notificationText) {
        notificationText->text = notification;
        notificationText->gameObject().setActive(numberOfButtons > 0);
    }
    if (notificationTextWithoutButtons) {
        notificationTextWithoutButtons->text = notification;
        notificationTextWithoutButtons->gameObject().setActive(numberOfButtons == 0);
    }
    timeToLive = ttl;
    isNotificationSetup = true;
}

void NotificationPopUpController::notificationClicked() {
    if (clickClosesWhole && isNotificationSetup) gameObject().destroy();
}

void NotificationPopUpController::update() {
    if (!isNotificationSetup || timeToLive <= 0) return;
    const auto now = time().now();
    // The count starts at the first update after setup, not in setupNotification. With ttl 10 and
    // a first update at second 3, the notice goes at the first update from second 13 on. A ttl of
    // 0 or less returns above and sets no limit.
    if (!timer) {
        timer = NotificationTimer{now, timeToLive};
        return;
    }
    if (timer->isTimeOver(now)) gameObject().destroy();
}

void NotificationPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NotificationPopUpController>("NotificationPopUpController")
        .field("notificationText", &NotificationPopUpController::notificationText)
        .field("leftButton", &NotificationPopUpController::leftButton)
        .field("rightButton", &NotificationPopUpController::rightButton)
        .field("notificationTextWithoutButtons", &NotificationPopUpController::notificationTextWithoutButtons)
        .method("notificationClicked", &NotificationPopUpController::notificationClicked);
}

}  // namespace tallowmir
