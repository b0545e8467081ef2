#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// One ad network behind the ad mediation: the base does nothing and has nothing loaded.
class AdNetworkClass : public platform::engine::Behaviour {
public:
    std::string nameOfTheNetwork;

    virtual void callRewardedAd() {}
    virtual void callOfferWallAd() {}
    virtual void callBannerAd() {}
    virtual void cashRewardedAd() {}
    virtual void cashOfferWallAd() {}
    virtual void cashBannerAd() {}
    virtual bool isRewardedAdLoaded() { return false; }
    virtual bool isOfferWallAdLoaded() { return false; }
    virtual bool isBannerAdLoaded() { return false; }

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
