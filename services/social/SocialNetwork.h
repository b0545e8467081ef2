#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/BackendContext.h"
#include "services/backend/Database.h"
#include "services/backend/PasswordGate.h"
#include "services/backend/ServerClock.h"
#include "services/http/HttpServer.h"

namespace services::social {

// The stand-in social network under /social: local users sign in with a name and password and get an access
// token and a user id; friendships are mutual; every user has a generated square picture.
//   POST /social/login        {"name", "password", "create": bool} -> {"accessToken", "userId", "name", "expiresIn"}
//   POST /social/me           {"accessToken"} -> {"id", "name"}
//   POST /social/friends      {"accessToken"} -> {"data": [{"id", "name"}]}
//   POST /social/friends/add  {"accessToken", "friendName"} -> {"data": [...]}
//   GET  /social/<userId>/picture?type=square -> PNG
class SocialNetwork {
public:
    using User = services::backend::SocialLink::User;

    SocialNetwork(const services::backend::ServerClock& clock, std::int64_t tokenLifetimeSeconds, bool fastPasswordHashing,
                  services::backend::PasswordGateLimits passwordHashing = {});

    bool open(const std::filesystem::path& dataDirectory);
    void registerOn(services::http::HttpServer& server);

    std::optional<User> userForToken(const std::string& accessToken);
    std::vector<User> friendsOf(const std::string& userId);
    services::backend::SocialLink link();

    static std::string pictureFor(const std::string& userId);

private:
    services::http::HttpResponse login(const services::http::HttpRequest& request);
    services::http::HttpResponse me(const services::http::HttpRequest& request);
    services::http::HttpResponse friends(const services::http::HttpRequest& request);
    services::http::HttpResponse addFriend(const services::http::HttpRequest& request);
    services::http::HttpResponse picture(const services::http::HttpRequest& request);

    const services::backend::ServerClock& clock;
    const std::int64_t tokenLifetime;
    const bool fastHashing;
    services::backend::PasswordGate passwordGate;
    services::backend::Database database;
};

}  // namespace services::social
