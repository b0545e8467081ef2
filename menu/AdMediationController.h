#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/AdMediation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class AdNetworkClass;

// The run's app configuration and rewarded videos: the configuration is asked of the web service once per
// run (the shipped "DefaultAdMediationXML" when that fails), decides 5 s later on the update prompt and the
// rate box, and the first ad network of the list plays the rewarded videos of the main menu.
class AdMediationController : public platform::engine::Behaviour {
public:
    static constexpr const char* kConfigurationPath = "/mediations/services/getAdMediationXML_Ostrel.php";
    static constexpr const char* kDefaultResource = "DefaultAdMediationXML";
    static constexpr const char* kGameId = "android.com.Kelvaro.Tallowmir";
    static constexpr float kDecisionDelay = 5;
    static constexpr float kRateBoxDelay = 3;

    static inline platform::engine::Ref<AdMediationController> instance;
    static inline std::string gameAdsXML;
    static inline std::optional<AdMediation> adsData;
    // A forced update may come only from a configuration read over https or from the shipped default.
    static inline bool configurationTrusted = false;
    static inline platform::engine::Event<> RewardedAdApprovedEvent;
    static inline platform::engine::Event<> RewardedAdFailedEvent;

    std::vector<platform::engine::Ref<AdNetworkClass>> AdNetworkClassesArr;
    std::vector<std::string> rewardedAdNetworksOrder;
    platform::engine::Template UpdateAvailablePopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> UpdateAvailablePopUpInst;
    platform::engine::Template RateBoxPopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> RateBoxPopUpInst;

    static bool checkIfRewardedAdIsAvailable();
    static void callRewardedAd();
    static void rewardedApproved();
    static void rewardedFailed();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void checkForUpdate();
    void checkForRateBox();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine loadConfiguration();
    platform::engine::Routine queueRateBox(std::string appleId);
    void useConfiguration(const std::string& text);
};

}  // namespace tallowmir
