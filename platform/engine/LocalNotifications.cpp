/*
 * Keeps the registered channels and the notifications posted on them, writing both to the log. A
 * post must name a channel registered earlier; once accepted it is logged, recorded and then
 * handed to the poster, if one is set.
 */
#include "platform/engine/LocalNotifications.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

namespace {

const char* importanceName(LocalNotifications::Importance importance) {
    switch (importance) {
    case LocalNotifications::Importance::Low: return "low";
    case LocalNotifications::Importance::High: return "high";
    default: return "default";
    }
}

}  // namespace

LocalNotifications& LocalNotifications::of(Engine& engine) {
    if (LocalNotifications* existing = engine.findSystem<LocalNotifications>()) return *existing;
    return static_cast<LocalNotifications&>(engine.addSystem(std::make_unique<LocalNotifications>()));
}

void LocalNotifications::registerChannel(const Channel& channel) {
    Log::info("notification channel '" + channel.id + "' (" + channel.name + ", " + importanceName(channel.importance) +
              " importance): " + channel.description);
    for (Channel& existing : registered)
        if (existing.id == channel.id) {
            // Overwritten in place, so the channel keeps its position and pointers to it stay
            // valid.
            existing = channel;
            return;
        }
    registered.push_back(channel);
}

// The pointer goes into the vector, so registering a new channel may invalidate it; null means the
// id is unknown.
const LocalNotifications::Channel* LocalNotifications::channel(const std::string& id) const {
    for (const Channel& c : registered)
        if (c.id == id) return &c;
    return nullptr;
}

bool LocalNotifications::post(const Notification& notification) {
    if (!channel(notification.channelId)) {
        Log::warning("notification on unknown channel '" + notification.channelId + "' dropped");
        return false;
    }
    Log::info("notification [" + notification.channelId + "] " + notification.title + ": " + notification.text);
    // Recorded before the poster runs, so posted() already includes it by then.
    sent.push_back(notification);
    if (show) show(notification);
    return true;
}

}  // namespace platform::engine
