#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/HttpTransport.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// The social network: a local user's name and password become an access token and a user id; friends; the
// profile picture address (base + "/" + user id + "/picture?type=square").
class SocialNetworkClient {
public:
    struct Login {
        std::string accessToken;
        std::string userId;
        std::string name;
    };
    struct Friend {
        std::string userId;
        std::string name;
    };
    using LoginCallback = std::function<void(const Login&)>;
    using FriendsCallback = std::function<void(const std::vector<Friend>&)>;
    using ErrorCallback = std::function<void(const ServiceError&)>;

    // serviceUrl is the server's address, e.g. "http://127.0.0.1:8765".
    SocialNetworkClient(HttpTransport& transport, std::string serviceUrl);

    void login(const std::string& name, const std::string& password, bool createIfNew, LoginCallback onSuccess,
               ErrorCallback onError);
    void friends(const std::string& accessToken, FriendsCallback onSuccess, ErrorCallback onError);
    void addFriend(const std::string& accessToken, const std::string& friendName, FriendsCallback onSuccess,
                   ErrorCallback onError);

    // The picture service root, to which the game appends "/" + user id + "/picture?type=square".
    std::string pictureBaseUrl() const { return base + "/social"; }

private:
    void postJson(const std::string& path, const std::string& body, std::function<void(const std::string&)> onBody,
                  ErrorCallback onError);
    HttpTransport& transport;
    std::string base;
};

}  // namespace platform::services
