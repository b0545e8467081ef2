/*
 * Sends the two requests of a rewarded video, start and complete, as JSON through the shared
 * transport. The adId reported by the first answer is what the caller passes to the second.
 * Transport failures and unusable answers both reach the caller's onError as a ServiceError.
 */
#include "platform/services/AdNetworkClient.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

HttpCall adCall(const std::string& url, const std::string& ticket, const nlohmann::json& body) {
    HttpCall call;
    call.url = url;
    call.headers = {{"Content-Type", "application/json"}, {"X-Authorization", ticket}};
    call.body = body.dump();
    return call;
}

// Copies the callback into the returned function, because the failure may be reported after the
// caller's own has gone.
HttpTransport::FailureCallback connectionFailure(const AdNetworkClient::ErrorCallback& onError) {
    return [onError](const std::string& reason) {
        if (onError) onError(ServiceError::connection(reason));
    };
}

}  // namespace

AdNetworkClient::AdNetworkClient(HttpTransport& transport, std::string serviceUrl)
    : transport(transport), base(std::move(serviceUrl)) {}

void AdNetworkClient::startRewardedVideo(const std::string& sessionTicket, VideoCallback onStarted, ErrorCallback onError) {
    // onError is copied, not moved, since both the answer handler and the failure handler need it.
    // Neither handler captures this.
    transport.send(
        adCall(base + "/ads/rewarded/start", sessionTicket, {{"placement", "rewarded"}}),
        [onStarted = std::move(onStarted), onError](const HttpAnswer& answer) {
            // With exceptions turned off, malformed JSON yields a discarded value that fails the
            // is_object test below.
            const auto json = nlohmann::json::parse(answer.body, nullptr, false);
            // The contains test must come before the indexing: reading a missing key of a const
            // json object is undefined.
            if (answer.status != 200 || !json.is_object() || !json.contains("adId") || !json["adId"].is_string()) {
                if (onError) onError(ServiceError::fromAnswer(answer.status, answer.body));
                return;
            }
            if (onStarted) onStarted({json["adId"].get<std::string>(), json.value("durationSeconds", 0)});
        },
        connectionFailure(onError));
}

void AdNetworkClient::completeRewardedVideo(const std::string& sessionTicket, const std::string& adId,
                                            RewardCallback onValidated, ErrorCallback onError) {
    transport.send(
        adCall(base + "/ads/rewarded/complete", sessionTicket, {{"adId", adId}}),
        [onValidated = std::move(onValidated), onError](const HttpAnswer& answer) {
            const auto json = nlohmann::json::parse(answer.body, nullptr, false);
            if (answer.status != 200 || !json.is_object()) {
                if (onError) onError(ServiceError::fromAnswer(answer.status, answer.body));
                return;
            }
            // An answer without the field counts as an invalid reward, yet still goes to
            // onValidated rather than onError.
            if (onValidated) onValidated(json.value("rewardValid", false));
        },
        connectionFailure(onError));
}

}  // namespace platform::services
