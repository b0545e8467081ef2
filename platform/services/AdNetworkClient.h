#pragma once

#include <functional>
#include <string>

#include "platform/services/HttpTransport.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// The rewarded-video network. The app starts a video, shows its countdown for durationSeconds, then asks
// for the reward's validation; a valid reward is recorded on the server for the signed-in player, whose
// "rewardedAd" coin script then pays it once. Both calls carry the back end's session ticket.
class AdNetworkClient {
public:
    struct Video {
        std::string adId;
        int durationSeconds = 0;
    };
    using VideoCallback = std::function<void(const Video&)>;
    using RewardCallback = std::function<void(bool rewardValid)>;
    using ErrorCallback = std::function<void(const ServiceError&)>;

    AdNetworkClient(HttpTransport& transport, std::string serviceUrl);

    void startRewardedVideo(const std::string& sessionTicket, VideoCallback onStarted, ErrorCallback onError);
    void completeRewardedVideo(const std::string& sessionTicket, const std::string& adId, RewardCallback onValidated,
                               ErrorCallback onError);

private:
    HttpTransport& transport;
    std::string base;
};

}  // namespace platform::services
