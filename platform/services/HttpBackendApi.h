/*
 * Declares account, profile, statistics, shop and friends operations as asynchronous calls that
 * share one BackendClient. Each back-end operation returns nothing and takes two callbacks, one
 * for success and one for failure, so callers carry on from a callback and not from the line after
 * the call. The logins and registerUser deliver the same SignIn type, and the private helpers
 * signIn and call take an operation name with a JSON request.
 */
#pragma once

#include "platform/services/BackendApi.h"
#include "platform/services/BackendClient.h"

namespace platform::services {

// BackendApi over the back end's HTTP operations. It must outlive the calls it has sent.
class HttpBackendApi : public BackendApi {
public:
    // The transport comes in by reference and is not owned here; the two strings are taken by
    // value, so the caller's originals need not stay alive.
    HttpBackendApi(HttpTransport& transport, std::string baseUrl, std::string titleId);

    void loginWithCustomId(const std::string& customId, bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) override;
    void loginWithEmail(const std::string& email, const std::string& password, Callback<SignIn> onSuccess, ErrorCallback onError) override;
    void loginWithFacebook(const std::string& accessToken, bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) override;
    void loginWithAndroidDeviceId(const std::string& deviceId, const std::string& os, const std::string& model, bool createAccount,
                                  Callback<SignIn> onSuccess, ErrorCallback onError) override;
    void registerUser(const std::string& email, const std::string& password, Callback<SignIn> onSuccess, ErrorCallback onError) override;
    void addUsernamePassword(const std::string& username, const std::string& email, const std::string& password, Done onSuccess,
                             ErrorCallback onError) override;
    void linkFacebook(const std::string& accessToken, bool forceLink, Done onSuccess, ErrorCallback onError) override;
    void unlinkAndroidDeviceId(const std::string& deviceId, Done onSuccess, ErrorCallback onError) override;
    void getDisplayName(const std::string& playFabId, Callback<std::string> onSuccess, ErrorCallback onError) override;
    void updateDisplayName(const std::string& name, Callback<std::string> onSuccess, ErrorCallback onError) override;
    void updateAvatarUrl(const std::string& url, Done onSuccess, ErrorCallback onError) override;
    void getUserData(const std::string& playFabId, Callback<std::vector<UserDataRecord>> onSuccess, ErrorCallback onError) override;
    // A list of pairs keeps the caller's order and does not itself rule out a repeated key. The
    // one permission goes with the whole list, so records with different permissions need separate
    // calls.
    void updateUserData(const std::vector<std::pair<std::string, std::string>>& records, Permission permission, Done onSuccess,
                        ErrorCallback onError) override;
    void updateStatistics(const std::vector<Statistic>& statistics, Done onSuccess, ErrorCallback onError) override;
    void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                        Callback<std::vector<LeaderboardEntry>> onSuccess, ErrorCallback onError) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults, Callback<std::vector<LeaderboardEntry>> onSuccess,
                                    ErrorCallback onError) override;
    // Parameter and result are plain JSON, so nothing in the signature fixes their shape and the
    // caller must check the fields it reads.
    void executeCloudScript(const std::string& functionName, const nlohmann::json& parameter, Callback<nlohmann::json> onSuccess,
                            ErrorCallback onError) override;
    void getCurrency(const std::string& currency, Callback<int> onSuccess, ErrorCallback onError) override;
    void getCatalogItems(Callback<nlohmann::json> onSuccess, ErrorCallback onError) override;
    void getInventoryItems(Callback<std::vector<std::string>> onSuccess, ErrorCallback onError) override;
    void getFriends(Callback<std::vector<Friend>> onSuccess, ErrorCallback onError) override;
    void getServerTime(Callback<std::int64_t> onSuccess, ErrorCallback onError) override;

    const std::string& playFabId() const override { return client.playFabId(); }
    // Gives the very client the operations use, not a copy, so a change made through it also
    // affects them.
    BackendClient& backendClient() { return client; }

    // "2026-12-23T12:00:00.000Z" to seconds since 1970; none when the text is not such a time.
    static std::optional<std::int64_t> parseUtc(const std::string& text);

private:
    void signIn(const std::string& operation, nlohmann::json request, Callback<SignIn> onSuccess, ErrorCallback onError);
    void call(const std::string& operation, const nlohmann::json& request, Done onSuccess, ErrorCallback onError);

    // Declared before titleId and so constructed first: the constructor can build the client from
    // its titleId parameter, but not from the member.
    BackendClient client;
    std::string titleId;
};

}  // namespace platform::services
