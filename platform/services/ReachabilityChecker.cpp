/*
 * Probes the services address with at most one GET at a time: tick decides when to send, and the
 * answer or failure goes to report, which updates the state and raises the events.
 */
#include "platform/services/ReachabilityChecker.h"

#include <memory>

namespace platform::services {

ReachabilityChecker::ReachabilityChecker(HttpTransport& transport, std::string servicesUrl, double intervalSeconds)
    : transport(transport), probeUrl(std::move(servicesUrl) + kProbePath), interval(intervalSeconds) {}

void ReachabilityChecker::tick(double nowSeconds) {
    if (interval <= 0 || outstanding) return;
    if (sentOnce && nowSeconds - lastSent < interval) return;
    sentOnce = true;
    outstanding = true;
    lastSent = nowSeconds;
    HttpCall call;
    call.method = "GET";
    call.url = probeUrl;
    // The callbacks may run after this object is gone; the weak pointer expires with it, so they
    // return before touching any member.
    std::weak_ptr<bool> life = alive;
    transport.send(
        std::move(call),
        [this, life](const HttpAnswer&) {
            if (life.expired()) return;
            outstanding = false;
            report(true);
        },
        [this, life](const std::string&) {
            if (life.expired()) return;
            outstanding = false;
            report(false);
        });
}

void ReachabilityChecker::report(bool isConnected) {
    // The first answer counts as a change even when it is false, the value reachable starts with.
    const bool changed = !answered || reachable != isConnected;
    answered = true;
    reachable = isConnected;
    if (changed) statusChanged.raise(isConnected);
    checkComplete.raise(isConnected);
}

}  // namespace platform::services
