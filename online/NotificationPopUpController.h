#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class Text;
}

namespace tallowmir {

// A notice with zero, one or two buttons and an optional lifetime: callers create it from their template and
// call setupNotification once. Without buttons the whole notice is a button that removes it.
class NotificationPopUpController : public platform::engine::Behaviour {
public:
    struct NotificationTimer {
        platform::engine::DateTime start;
        int seconds = 0;
        bool isTimeOver(const platform::engine::DateTime& now) const { return now.secondsSince(start) >= seconds; }
    };

    // Scene data.
    platform::engine::Ref<platform::ui::Text> notificationText;
    platform::engine::Ref<platform::ui::Button> leftButton;
    platform::engine::Ref<platform::ui::Button> rightButton;
    platform::engine::Ref<platform::ui::Text> notificationTextWithoutButtons;

    int timeToLive = 0;
    bool isNotificationSetup = false;
    std::optional<NotificationTimer> timer;

    void setupNotification(const std::u16string& notification, int numberOfButtons, std::vector<std::function<void()>> buttonCallbacks,
                           std::vector<std::u16string> buttonsText, int ttl);
    void update() override;
    // The whole notice's own button, when it has no others.
    void notificationClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void setUpButton(platform::ui::Button& button, const std::u16string& caption, std::function<void()> callback, bool closes);
    bool clickClosesWhole = false;
};

}  // namespace tallowmir
