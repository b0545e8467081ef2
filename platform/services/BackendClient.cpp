/*
 * Posts back-end operations as JSON and unwraps the "data" object of each answer. A sign-in answer
 * also replaces the stored ticket and player id, and later calls send that ticket as a header.
 * Failures become a ServiceError; those the server answered are logged as well.
 */
#include "platform/services/BackendClient.h"

#include "platform/engine/Log.h"

namespace platform::services {

BackendClient::BackendClient(HttpTransport& transport, std::string baseUrl) : transport(transport), base(std::move(baseUrl)) {}

// Clears both together, so that later calls go out without the authorization header until another
// sign-in answer arrives.
void BackendClient::forgetSession() {
    ticket.clear();
    playerId.clear();
}

void BackendClient::call(const std::string& operation, const nlohmann::json& request, DataCallback onSuccess,
                         ErrorCallback onError) {
    HttpCall call;
    call.url = base + "/Client/" + operation;
    call.headers.push_back({"Content-Type", "application/json"});
    if (!ticket.empty()) call.headers.push_back({"X-Authorization", ticket});
    // Invalid UTF-8 in a request is replaced with U+FFFD; by default dump would throw on it.
    call.body = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The answer handler captures this to store the session, so the client must outlive its
    // pending requests.
    transport.send(
        std::move(call),
        [this, operation, onSuccess = std::move(onSuccess), onError](const HttpAnswer& answer) {
            const auto json = nlohmann::json::parse(answer.body, nullptr, false);
            if (answer.status == 200 && json.is_object() && json.contains("data") && json["data"].is_object()) {
                const auto& data = json["data"];
                // A session is taken over only with both its ticket and its player: half an answer keeps
                // the session that is open.
                const auto nonEmptyText = [&data](const char* key) {
                    return data.contains(key) && data[key].is_string() && !data[key].get<std::string>().empty();
                };
                // Any operation's answer may carry a session, so this looks at the fields and not
                // at the operation's name. It runs before onSuccess so that calls made from there
                // already use the new ticket.
                if (nonEmptyText("SessionTicket") && nonEmptyText("PlayFabId")) {
                    ticket = data["SessionTicket"].get<std::string>();
                    playerId = data["PlayFabId"].get<std::string>();
                }
                if (onSuccess) onSuccess(data);
                return;
            }
            // Also reached by a 200 answer whose body is not JSON or has no "data" object.
            const ServiceError error = ServiceError::fromAnswer(answer.status, answer.body);
            platform::engine::Log::warning("services: " + operation + " failed: " + error.errorMessage);
            if (onError) onError(error);
        },
        [onError](const std::string& reason) {
            if (onError) onError(ServiceError::connection(reason));
        });
}

}  // namespace platform::services
