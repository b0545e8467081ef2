#pragma once

#include <cstdint>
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
class AdNetwork {
public:
    using PlayerResolver = std::function<std::optional<std::string>(const std::string& ticket)>;

    AdNetwork(const services::backend::ServerClock& clock, std::int64_t videoSeconds, PlayerResolver resolver);

    void registerOn(services::http::HttpServer& server);
    bool takeCompletion(const std::string& playerId);

private:
    struct ShownVideo {
        std::string playerId;
        std::int64_t startedAt = 0;
    };

    services::http::HttpResponse start(const services::http::HttpRequest& request);
    services::http::HttpResponse complete(const services::http::HttpRequest& request);

    const services::backend::ServerClock& clock;
    const std::int64_t videoSeconds;
    PlayerResolver resolver;
    std::mutex mutex;
    std::map<std::string, ShownVideo> shown;                 // by ad id, until completed
    std::map<std::string, int> unpaidCompletions;            // by player
};

}  // namespace services::ads
