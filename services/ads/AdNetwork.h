#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/ServerClock.h"
#include "services/http/HttpServer.h"

namespace services::ads {

// The stand-in ad network under /ads. A rewarded video is a countdown the app shows; the network only
// validates a reward when the countdown really ran, and records it as a completion of that player, which
// the back end's "rewardedAd" script pays once.
//   POST /ads/rewarded/available                    -> {"available": true, "durationSeconds"}
//   POST /ads/rewarded/start     {"placement"}       -> {"adId", "durationSeconds"}
//   POST /ads/rewarded/complete  {"adId"}            -> {"rewardValid", "amount", "name", "tag"}
// start and complete carry the back end's session ticket in "X-Authorization": the player is the session's.
// A player watches one video at a time: a few started videos are kept per player, completions lie a video's
// length apart, and at most videosPerHour are completed in an hour (start then answers 429 "TooManyVideos").
class AdNetwork {
public:
    using PlayerResolver = std::function<std::optional<std::string>(const std::string& ticket)>;
    static constexpr std::size_t kStartedPerPlayer = 2;

    AdNetwork(const services::backend::ServerClock& clock, std::int64_t videoSeconds, int videosPerHour,
              PlayerResolver resolver);

    void registerOn(services::http::HttpServer& server);
    bool takeCompletion(const std::string& playerId);

private:
    struct StartedVideo {
        std::string adId;
        std::int64_t startedAt = 0;
    };
    struct PlayerVideos {
        std::deque<StartedVideo> started;      // oldest first
        std::deque<std::int64_t> completedAt;  // within the last hour
        int unpaid = 0;
    };
    // Drops the completions older than an hour; true when the player may complete another.
    bool underHourlyLimit(PlayerVideos& videos, std::int64_t now) const;

    services::http::HttpResponse start(const services::http::HttpRequest& request);
    services::http::HttpResponse complete(const services::http::HttpRequest& request);

    const services::backend::ServerClock& clock;
    const std::int64_t videoSeconds;
    const int videosPerHour;
    PlayerResolver resolver;
    std::mutex mutex;
    std::map<std::string, PlayerVideos> players;
};

}  // namespace services::ads
