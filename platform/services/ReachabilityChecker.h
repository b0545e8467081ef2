#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/services/HttpTransport.h"

namespace platform::services {

// Whether the services can be reached: every intervalSeconds it asks the services address for a page; any
// HTTP answer means reachable, a failed transfer means not. Nothing is reported before the first answer.
// Each answer reports a completed check; a change of state (and the first answer) also reports a change.
class ReachabilityChecker {
public:
    static constexpr double kDefaultIntervalSeconds = 3.0;
    static constexpr const char* kProbePath = "/reachability";

    ReachabilityChecker(HttpTransport& transport, std::string servicesUrl, double intervalSeconds = kDefaultIntervalSeconds);

    // Sends a probe when none is out and the interval has passed since the last one was sent; the first
    // call sends at once. An interval of 0 or less stops the checks.
    void tick(double nowSeconds);

    bool hasAnswered() const { return answered; }
    bool isReachable() const { return reachable; }
    void setInterval(double seconds) { interval = seconds; }

    engine::Event<bool> statusChanged;   // isConnected
    engine::Event<bool> checkComplete;   // isConnected

private:
    void report(bool isConnected);

    HttpTransport& transport;
    std::string probeUrl;
    double interval;
    double lastSent = 0;
    bool sentOnce = false;
    bool outstanding = false;
    bool answered = false;
    bool reachable = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace platform::services
