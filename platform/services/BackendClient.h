#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/HttpTransport.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// The game back end's client API: one call per operation ("LoginWithCustomID", "GetUserData", ...), the
// request as the operation's JSON fields, and the answer's "data" to onSuccess or the service's error to
// onError, always from a later poll(). The session ticket of the last sign-in is kept and sent with every
// later call, sign-ins included (which lets the back end see that the caller held a guest's session).
class BackendClient {
public:
    using DataCallback = std::function<void(const nlohmann::json& data)>;
    using ErrorCallback = std::function<void(const ServiceError& error)>;

    BackendClient(HttpTransport& transport, std::string baseUrl);

    void call(const std::string& operation, const nlohmann::json& request, DataCallback onSuccess, ErrorCallback onError);

    const std::string& sessionTicket() const { return ticket; }
    const std::string& playFabId() const { return playerId; }
    void forgetSession();
    const std::string& baseUrl() const { return base; }

private:
    HttpTransport& transport;
    std::string base;
    std::string ticket;
    std::string playerId;
};

}  // namespace platform::services
