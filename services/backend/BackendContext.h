#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Database.h"
#include "services/backend/PasswordGate.h"
#include "services/backend/ServerClock.h"
#include "services/backend/SessionStore.h"

namespace services::backend {

struct BackendOptions {
    std::int64_t sessionLifetimeSeconds = 24 * 3600;
    std::int64_t startingCoins = 250;
    std::string countryCode = "US";  // the location given to new accounts (no geolocation on loopback)
    bool fastPasswordHashing = false;  // tests only
    // A stake with no match the relay recorded (a match against the bot) pays its prize no sooner than this
    // after it was charged, nor sooner than this after the player's last prize.
    std::int64_t minimumMatchSeconds = 45;
    PasswordGateLimits passwordHashing;
    std::int64_t walLimitBytes = 32 * 1024 * 1024;  // the write-ahead log is cut back past this
    // What one player's records may hold together; a sign-in hands them all back.
    std::int64_t playerDataRecords = 100;
    std::int64_t playerDataBytes = 1024 * 1024;
};

// What the back end needs of the social network, wired in by the server.
struct SocialLink {
    struct User {
        std::string id;
        std::string name;
    };
    std::function<std::optional<User>(const std::string& accessToken)> userForToken;
    std::function<std::vector<User>(const std::string& userId)> friendsOf;
};

struct BackendContext {
    Database& database;
    SessionStore& sessions;
    const ServerClock& clock;
    BackendOptions options;
    SocialLink social;
    // Takes one completed, unpaid rewarded video of the player from the ad network; false when there is none.
    std::function<bool(const std::string& playerId)> takeAdCompletion;
    PasswordGate* passwordGate = nullptr;
};

}  // namespace services::backend
