/*
 * Talks to the social service by posting JSON and turning the answers into typed results. The
 * public calls build a body and share one posting routine, which passes on the body of a 200
 * answer and reports any other status or a broken connection as a ServiceError. The login call
 * yields the access token that the friend calls then expect. Results arrive through callbacks, and
 * the transport is held by reference, so it must outlive the client.
 */
#include "platform/services/SocialNetworkClient.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

// A discarded parse or an answer without a data array gives an empty list, not an error. The
// contains test must come before operator[], which on a const object requires the key to exist.
std::vector<SocialNetworkClient::Friend> friendsOf(const nlohmann::json& answer) {
    std::vector<SocialNetworkClient::Friend> list;
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) return list;
    for (const auto& entry : answer["data"])
        if (entry.is_object()) list.push_back({entry.value("id", ""), entry.value("name", "")});
    return list;
}

}  // namespace

SocialNetworkClient::SocialNetworkClient(HttpTransport& transport, std::string serviceUrl)
    : transport(transport), base(std::move(serviceUrl)) {}

// onBody is called without a test, so callers must pass a real function; onError may be empty.
void SocialNetworkClient::postJson(const std::string& path, const std::string& body,
                                   std::function<void(const std::string&)> onBody, ErrorCallback onError) {
    HttpCall call;
    call.url = base + path;
    call.headers.push_back({"Content-Type", "application/json"});
    call.body = body;
    transport.send(
        std::move(call),
        [onBody = std::move(onBody), onError](const HttpAnswer& answer) {
            if (answer.status == 200) {
                onBody(answer.body);
            } else if (onError) {
                onError(ServiceError::fromAnswer(answer.status, answer.body));
            }
        },
        [onError](const std::string& reason) {
            if (onError) onError(ServiceError::connection(reason));
        });
}

void SocialNetworkClient::login(const std::string& name, const std::string& password, bool createIfNew,
                                LoginCallback onSuccess, ErrorCallback onError) {
    const nlohmann::json body = {{"name", name}, {"password", password}, {"create", createIfNew}};
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default one would throw on a
    // name typed with broken bytes.
    postJson("/social/login", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
             [onSuccess = std::move(onSuccess), onError](const std::string& text) {
                 const auto json = nlohmann::json::parse(text, nullptr, false);
                 if (!json.is_object() || !json.contains("accessToken") || !json["accessToken"].is_string()) {
                     // A 200 answer without a text token counts as a failure and is reported with
                     // the raw body.
                     if (onError) onError(ServiceError::fromAnswer(200, text));
                     return;
                 }
                 // Only the token is required; an absent user id or name becomes empty text.
                 if (onSuccess) onSuccess({json["accessToken"], json.value("userId", ""), json.value("name", "")});
             },
             onError);
}

void SocialNetworkClient::friends(const std::string& accessToken, FriendsCallback onSuccess, ErrorCallback onError) {
    postJson("/social/friends", nlohmann::json({{"accessToken", accessToken}}).dump(),
             [onSuccess = std::move(onSuccess)](const std::string& text) {
                 if (onSuccess) onSuccess(friendsOf(nlohmann::json::parse(text, nullptr, false)));
             },
             onError);
}

// The answer is read as a friend list, so onSuccess gets the same kind of result as from friends.
void SocialNetworkClient::addFriend(const std::string& accessToken, const std::string& friendName, FriendsCallback onSuccess,
                                    ErrorCallback onError) {
    const nlohmann::json body = {{"accessToken", accessToken}, {"friendName", friendName}};
    postJson("/social/friends/add", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
             [onSuccess = std::move(onSuccess)](const std::string& text) {
                 if (onSuccess) onSuccess(friendsOf(nlohmann::json::parse(text, nullptr, false)));
             },
             onError);
}

}  // namespace platform::services
