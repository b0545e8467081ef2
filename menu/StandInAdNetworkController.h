#pragma once

#include <memory>

#include "menu/AdNetworkClass.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::services {
class RewardedVideoSession;
}

namespace tallowmir {

// The rewarded videos of the stand-in ad network: the video is a screen with a countdown the player may
// watch to its end or close; the network validates a watched one for the signed-in player. The network is
// started only once the privacy step is accepted, with that answer as the consent.
class StandInAdNetworkController : public AdNetworkClass {
public:
    platform::engine::Template videoScreen;

    bool isInitialised() const { return initialised; }
    bool consent() const { return consentGiven; }

    void start() override;
    void update() override;
    void onDestroy() override;

    void callRewardedAd() override;
    bool isRewardedAdLoaded() override;
    // The video screen's close button: no reward.
    void closeVideo();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine initialiseAfterPrivacy();
    void finish(bool rewarded);

    bool initialised = false;
    bool consentGiven = false;
    std::unique_ptr<platform::services::RewardedVideoSession> session;
    platform::engine::Ref<platform::engine::GameObject> screen;
};

}  // namespace tallowmir
