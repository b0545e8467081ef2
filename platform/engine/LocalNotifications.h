#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"

namespace platform::engine {

class Engine;

// The device's local notifications: channels the game registers and notifications it posts on them. A phone
// would show them; on the desktop they are written to the log, and a poster set by the app may show them too.
class LocalNotifications : public FrameSystem {
public:
    enum class Importance { Low, Default, High };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
    };

    struct Notification {
        std::string channelId;
        std::string title;
        std::string text;
    };

    // The engine's notifications, added on first use.
    static LocalNotifications& of(Engine& engine);

    // Registering a channel id again replaces its settings.
    void registerChannel(const Channel& channel);
    const std::vector<Channel>& channels() const { return registered; }
    const Channel* channel(const std::string& id) const;

    // A notification on an unregistered channel is refused with a log line, as a phone would drop it.
    bool post(const Notification& notification);
    const std::vector<Notification>& posted() const { return sent; }

    void setPoster(std::function<void(const Notification&)> poster) { show = std::move(poster); }

private:
    std::vector<Channel> registered;
    std::vector<Notification> sent;
    std::function<void(const Notification&)> show;
};

}  // namespace platform::engine
