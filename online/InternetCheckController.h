#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Turns the reachability checker's reports into the run's one internet flag, which every online action
// tests before it sends anything. Offline until the first report; follows the checker while enabled and
// keeps its last value otherwise.
class InternetCheckController : public platform::engine::Behaviour {
public:
    static inline bool isInternetConnected = false;
    static inline bool intialConnectivity = false;
    static inline bool isFirstCheckDone = false;

    void onEnable() override;
    void onDisable() override;

    static void internetStatusChanged(bool isConnected);
    // The kind of reachability is not used.
    static void internetCheckComplete(bool isConnected, int reachabilityKind = 0);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Event<bool>::Id statusId = 0;
    platform::engine::Event<bool>::Id completeId = 0;
};

}  // namespace tallowmir
