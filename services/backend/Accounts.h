#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/Database.h"

namespace services::backend {

// Player accounts and the ways to sign in to them. Every call runs inside the caller's transaction.
class Accounts {
public:
    // Login kinds of the logins table.
    static constexpr const char* kCustomId = "custom";
    static constexpr const char* kAndroidDevice = "android";
    static constexpr const char* kIosDevice = "ios";

    static std::string create(Database& database, std::int64_t now, const std::string& country);
    static bool exists(Database& database, const std::string& playerId);

    static std::optional<std::string> findByLogin(Database& database, const std::string& kind, const std::string& key);
    static void link(Database& database, const std::string& kind, const std::string& key, const std::string& playerId);
    static bool unlink(Database& database, const std::string& kind, const std::string& key, const std::string& playerId);
    // A guest: signs in by custom or device id only, no e-mail and no social link.
    static bool isGuest(Database& database, const std::string& playerId);

    struct Credentials {
        std::string playerId;
        std::string passwordHash;
    };
    static std::optional<Credentials> findByEmail(Database& database, const std::string& email);
    static bool hasEmail(Database& database, const std::string& playerId);
    static bool usernameTaken(Database& database, const std::string& username);
    static void setEmailLogin(Database& database, const std::string& playerId, const std::string& email,
                              const std::string& username, const std::string& passwordHash);

    static std::optional<std::string> findByFacebook(Database& database, const std::string& facebookId);
    static std::string facebookIdOf(Database& database, const std::string& playerId);
    static void setFacebook(Database& database, const std::string& playerId, const std::string& facebookId,
                            const std::string& facebookName);

    static std::string displayName(Database& database, const std::string& playerId);
    static void setDisplayName(Database& database, const std::string& playerId, const std::string& name);
    static void setAvatarUrl(Database& database, const std::string& playerId, const std::string& url);
    static void markMerged(Database& database, const std::string& guestId, const std::string& intoId);

    // {"PlayerId", "DisplayName", "AvatarUrl", "Locations": [{"CountryCode"}], "LinkedAccounts": [...]}
    static nlohmann::json profile(Database& database, const std::string& playerId);
    // {"PlayFabId", "Created", "Username", "TitleInfo": {...}, "PrivateInfo": {"Email"} (own only), "FacebookInfo"}
    static nlohmann::json accountInfo(Database& database, const std::string& playerId, bool own);

    static std::string normaliseEmail(const std::string& email);
    static bool plausibleEmail(const std::string& email);
};

}  // namespace services::backend
