#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceError.h"

namespace platform::services {

// The game back end as the game calls it: every operation answers through onSuccess or onError on a later
// frame. HttpBackendApi talks to the server; over a ScriptedHttpTransport it is the game tests' fake.
class BackendApi {
public:
    struct SignIn {
        std::string playFabId;
        std::string sessionTicket;
        bool newlyCreated = false;
        std::optional<std::string> countryCode;  // of the profile's first location, when there is one
        std::string displayName;                 // the account's title display name
    };
    struct UserDataRecord {
        std::string key;
        std::string value;
        std::string permission;  // "Private" or "Public"
    };
    struct Statistic {
        std::string name;
        int value = 0;
    };
    struct LeaderboardEntry {
        int position = 0;  // 1 for the top
        std::string playFabId;
        std::string displayName;
        std::string countryCode;  // empty without a location
        int value = 0;
    };
    struct Friend {
        std::string playFabId;
        std::string displayName;
        std::string avatarUrl;
        std::string socialName;
    };
    enum class Permission { Private, Public };

    template <typename T>
    using Callback = std::function<void(const T&)>;
    using Done = std::function<void()>;
    using ErrorCallback = std::function<void(const ServiceError&)>;

    virtual ~BackendApi() = default;

    virtual void loginWithCustomId(const std::string& customId, bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) = 0;
    virtual void loginWithEmail(const std::string& email, const std::string& password, Callback<SignIn> onSuccess, ErrorCallback onError) = 0;
    virtual void loginWithFacebook(const std::string& accessToken, bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) = 0;
    virtual void loginWithAndroidDeviceId(const std::string& deviceId, const std::string& os, const std::string& model,
                                          bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) = 0;
    virtual void registerUser(const std::string& email, const std::string& password, Callback<SignIn> onSuccess, ErrorCallback onError) = 0;
    virtual void addUsernamePassword(const std::string& username, const std::string& email, const std::string& password,
                                     Done onSuccess, ErrorCallback onError) = 0;
    virtual void linkFacebook(const std::string& accessToken, bool forceLink, Done onSuccess, ErrorCallback onError) = 0;
    virtual void unlinkAndroidDeviceId(const std::string& deviceId, Done onSuccess, ErrorCallback onError) = 0;
    virtual void getDisplayName(const std::string& playFabId, Callback<std::string> onSuccess, ErrorCallback onError) = 0;
    virtual void updateDisplayName(const std::string& name, Callback<std::string> onSuccess, ErrorCallback onError) = 0;
    virtual void updateAvatarUrl(const std::string& url, Done onSuccess, ErrorCallback onError) = 0;
    // Own records when playFabId is empty or the caller's; another player's public records otherwise.
    virtual void getUserData(const std::string& playFabId, Callback<std::vector<UserDataRecord>> onSuccess, ErrorCallback onError) = 0;
    virtual void updateUserData(const std::vector<std::pair<std::string, std::string>>& records, Permission permission,
                                Done onSuccess, ErrorCallback onError) = 0;
    virtual void updateStatistics(const std::vector<Statistic>& statistics, Done onSuccess, ErrorCallback onError) = 0;
    virtual void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                Callback<std::vector<LeaderboardEntry>> onSuccess, ErrorCallback onError) = 0;
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                            Callback<std::vector<LeaderboardEntry>> onSuccess, ErrorCallback onError) = 0;
    // The script's FunctionResult; a refused script is an error.
    virtual void executeCloudScript(const std::string& functionName, const nlohmann::json& parameter,
                                    Callback<nlohmann::json> onSuccess, ErrorCallback onError) = 0;
    virtual void getCurrency(const std::string& currency, Callback<int> onSuccess, ErrorCallback onError) = 0;
    virtual void getCatalogItems(Callback<nlohmann::json> onSuccess, ErrorCallback onError) = 0;
    // The ids of the items the player owns.
    virtual void getInventoryItems(Callback<std::vector<std::string>> onSuccess, ErrorCallback onError) = 0;
    virtual void getFriends(Callback<std::vector<Friend>> onSuccess, ErrorCallback onError) = 0;
    // Seconds since 1970 UTC.
    virtual void getServerTime(Callback<std::int64_t> onSuccess, ErrorCallback onError) = 0;

    virtual const std::string& playFabId() const = 0;
};

}  // namespace platform::services
