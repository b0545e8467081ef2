/*
 * Subscribes to the reachability checker while enabled and copies its two kinds of report into
 * static flags, which outlive the component. The first completed check is also kept apart as the
 * initial state.
 */
#include "online/InternetCheckController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceConnection.h"

namespace tallowmir {

using platform::services::ServiceConnection;

void InternetCheckController::onEnable() {
    ServiceConnection* connection = ServiceConnection::current();
    // Without a connection nothing is subscribed and both ids keep their values.
    if (connection == nullptr) {
        platform::engine::Log::warning("no service connection: the internet status stays as it is");
        return;
    }
    auto& checker = connection->reachability();
    statusId = checker.statusChanged.add(*this, [](bool isConnected) { internetStatusChanged(isConnected); });
    completeId = checker.checkComplete.add(*this, [](bool isConnected) { internetCheckComplete(isConnected); });
}

void InternetCheckController::onDisable() {
    if (ServiceConnection* connection = ServiceConnection::current()) {
        connection->reachability().statusChanged.remove(statusId);
        connection->reachability().checkComplete.remove(completeId);
    }
    statusId = completeId = 0;
}

void InternetCheckController::internetStatusChanged(bool isConnected) {
    // Compared before the assignment below, so a repeated report with the same state logs nothing.
    if (isInternetConnected != isConnected)
        platform::engine::Log::info(isConnected ? "the services answer" : "the services do not answer");
    isInternetConnected = isConnected;
}

void InternetCheckController::internetCheckComplete(bool isConnected, int reachabilityKind) {
    (void)reachabilityKind;
    // Latched once per run: because the flag is static, enabling the component again does not
    // overwrite the first result.
    if (!isFirstCheckDone) {
        isFirstCheckDone = true;
        intialConnectivity = isConnected;
    }
    isInternetConnected = isConnected;
}

void InternetCheckController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<InternetCheckController>("InternetCheckController");
}

}  // namespace tallowmir
