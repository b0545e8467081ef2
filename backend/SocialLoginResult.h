#pragma once

#include <string>

namespace tallowmir {

// What the social network's login page hands back: a token and user id when the player logged in.
struct SocialLoginResult {
    bool isLoggedIn = false;
    std::string accessToken;
    std::string userId;
};

}  // namespace tallowmir
