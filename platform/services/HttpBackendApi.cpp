/*
 * Turns typed calls into JSON requests for the PlayFab service, and its JSON answers into plain
 * structs. Each method builds a request, gives it to the client with a wrapper around the caller's
 * callback, and the wrapper reads the answer when it arrives. Sign-ins share signIn, and
 * operations whose answer data is not needed share call. The small readers at the top replace
 * missing or mistyped fields with empty values, so an incomplete answer usually still counts as
 * success; sign-in and server time are stricter and report an error.
 */
#include "platform/services/HttpBackendApi.h"

#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"

namespace platform::services {

namespace {

// Sent with every sign-in, so that the display name and the country come with the same answer and
// need no further call.
const nlohmann::json kProfileRequest = {
    {"GetPlayerProfile", true},
    {"GetUserAccountInfo", true},
    {"ProfileConstraints", {{"ShowLocations", true}, {"ShowDisplayName", true}, {"ShowAvatarUrl", true}}}};

// A missing key, another type or a value that is no object gives an empty string, so callers
// cannot tell these from a text that is really empty. The contains check must come first: reading
// an absent key of a const object is undefined.
std::string text(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

// Gives 0 for anything but a JSON integer; a number written as 12.0 counts as floating point and
// also gives 0.
int integer(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number_integer() ? object[key].get<int>() : 0;
}

// Takes the first location and ignores further ones; no locations, or no profile at all, gives an
// empty code.
std::string firstCountry(const nlohmann::json& profile) {
    if (!profile.is_object() || !profile.contains("Locations") || !profile["Locations"].is_array() || profile["Locations"].empty())
        return {};
    return text(profile["Locations"][0], "CountryCode");
}

// Shared by both leaderboard calls. Rows keep the order of the answer, and an answer without a
// list gives an empty result, which the caller receives as success.
std::vector<BackendApi::LeaderboardEntry> entriesOf(const nlohmann::json& data) {
    std::vector<BackendApi::LeaderboardEntry> entries;
    if (!data.contains("Leaderboard") || !data["Leaderboard"].is_array()) return entries;
    for (const auto& row : data["Leaderboard"])
        entries.push_back({integer(row, "Position"), text(row, "PlayFabId"), text(row, "DisplayName"),
                           firstCountry(row.value("Profile", nlohmann::json())), integer(row, "StatValue")});
    return entries;
}

}  // namespace

HttpBackendApi::HttpBackendApi(HttpTransport& transport, std::string baseUrl, std::string titleId)
    : client(transport, std::move(baseUrl)), titleId(std::move(titleId)) {}

// The request is taken by value because the title and the profile wishes are added to it; each
// login method supplies just its own credentials. onError is copied into the wrapper and also
// passed to the client, since a sign-in can fail in two places: in the call itself, or because its
// answer is unusable.
void HttpBackendApi::signIn(const std::string& operation, nlohmann::json request, Callback<SignIn> onSuccess, ErrorCallback onError) {
    request["TitleId"] = titleId;
    request["InfoRequestParameters"] = kProfileRequest;
    client.call(operation, request,
                [operation, onSuccess = std::move(onSuccess), onError](const nlohmann::json& data) {
                    SignIn result;
                    result.playFabId = text(data, "PlayFabId");
                    result.sessionTicket = text(data, "SessionTicket");
                    // Both values are required, so an answer lacking either one is turned into an
                    // error although the call itself succeeded.
                    if (result.playFabId.empty() || result.sessionTicket.empty()) {
                        platform::engine::Log::warning("services: " + operation + " answered without a player or a session");
                        if (onError)
                            onError({200, "InvalidResponse", ServiceError::kInvalidResponse,
                                     "The sign-in answer carried no player or session"});
                        return;
                    }
                    result.newlyCreated = data.value("NewlyCreated", false);
                    // Each absent level is replaced by an empty object, so the chain of lookups
                    // ends in an empty name or country instead of an exception.
                    const auto payload = data.value("InfoResultPayload", nlohmann::json::object());
                    const auto profile = payload.value("PlayerProfile", nlohmann::json::object());
                    if (profile.contains("Locations") && profile["Locations"].is_array() && !profile["Locations"].empty())
                        result.countryCode = firstCountry(profile);
                    result.displayName = text(payload.value("AccountInfo", nlohmann::json::object()).value("TitleInfo", nlohmann::json::object()),
                                              "DisplayName");
                    if (onSuccess) onSuccess(result);
                },
                onError);
}

// Drops the answer's data and reports just that the operation succeeded. Either callback may be
// empty as far as this wrapper goes: it tests onSuccess and passes onError on.
void HttpBackendApi::call(const std::string& operation, const nlohmann::json& request, Done onSuccess, ErrorCallback onError) {
    client.call(operation, request,
                [onSuccess = std::move(onSuccess)](const nlohmann::json&) {
                    if (onSuccess) onSuccess();
                },
                std::move(onError));
}

void HttpBackendApi::loginWithCustomId(const std::string& customId, bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) {
    signIn("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", createAccount}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::loginWithEmail(const std::string& email, const std::string& password, Callback<SignIn> onSuccess,
                                    ErrorCallback onError) {
    // Unlike the custom id, Facebook and device sign-ins, the request has no CreateAccount field;
    // new email accounts go through registerUser.
    signIn("LoginWithEmailAddress", {{"Email", email}, {"Password", password}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::loginWithFacebook(const std::string& accessToken, bool createAccount, Callback<SignIn> onSuccess,
                                       ErrorCallback onError) {
    signIn("LoginWithFacebook", {{"AccessToken", accessToken}, {"CreateAccount", createAccount}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::loginWithAndroidDeviceId(const std::string& deviceId, const std::string& os, const std::string& model,
                                              bool createAccount, Callback<SignIn> onSuccess, ErrorCallback onError) {
    signIn("LoginWithAndroidDeviceID",
           {{"AndroidDeviceId", deviceId}, {"OS", os}, {"AndroidDevice", model}, {"CreateAccount", createAccount}},
           std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::registerUser(const std::string& email, const std::string& password, Callback<SignIn> onSuccess,
                                  ErrorCallback onError) {
    // Uses the sign-in path, so a registration must also answer with a player id and a session
    // ticket, and the caller gets the same SignIn as from a login. No user name is sent, hence the
    // false flag.
    signIn("RegisterPlayFabUser", {{"Email", email}, {"Password", password}, {"RequireBothUsernameAndEmail", false}},
           std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::addUsernamePassword(const std::string& username, const std::string& email, const std::string& password,
                                         Done onSuccess, ErrorCallback onError) {
    // Goes through call and not signIn: the caller learns of success or failure and gets no new
    // SignIn.
    call("AddUsernamePassword", {{"Username", username}, {"Email", email}, {"Password", password}}, std::move(onSuccess),
         std::move(onError));
}

void HttpBackendApi::linkFacebook(const std::string& accessToken, bool forceLink, Done onSuccess, ErrorCallback onError) {
    call("LinkFacebookAccount", {{"AccessToken", accessToken}, {"ForceLink", forceLink}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::unlinkAndroidDeviceId(const std::string& deviceId, Done onSuccess, ErrorCallback onError) {
    call("UnlinkAndroidDeviceID", {{"AndroidDeviceId", deviceId}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::getDisplayName(const std::string& playFabId, Callback<std::string> onSuccess, ErrorCallback onError) {
    client.call("GetAccountInfo", {{"PlayFabId", playFabId}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    const auto info = data.value("AccountInfo", nlohmann::json::object());
                    // A player without a display name is reported as success with an empty string.
                    if (onSuccess) onSuccess(text(info.value("TitleInfo", nlohmann::json::object()), "DisplayName"));
                },
                std::move(onError));
}

void HttpBackendApi::updateDisplayName(const std::string& name, Callback<std::string> onSuccess, ErrorCallback onError) {
    client.call("UpdateUserTitleDisplayName", {{"DisplayName", name}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // Passes on the name found in the answer, not the one that was sent, so the
                    // caller should show this one.
                    if (onSuccess) onSuccess(text(data, "DisplayName"));
                },
                std::move(onError));
}

void HttpBackendApi::updateAvatarUrl(const std::string& url, Done onSuccess, ErrorCallback onError) {
    call("UpdateAvatarUrl", {{"ImageUrl", url}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::getUserData(const std::string& playFabId, Callback<std::vector<UserDataRecord>> onSuccess, ErrorCallback onError) {
    nlohmann::json request = nlohmann::json::object();
    // An empty id leaves the field out instead of sending an empty string; the service then takes
    // the signed-in player.
    if (!playFabId.empty()) request["PlayFabId"] = playFabId;
    client.call("GetUserData", request,
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // The JSON object keeps its keys sorted, so records come out in key order,
                    // whatever order the service wrote them in. A record without a text value is
                    // still listed, with an empty one.
                    std::vector<UserDataRecord> records;
                    if (data.contains("Data") && data["Data"].is_object())
                        for (const auto& [key, record] : data["Data"].items())
                            records.push_back({key, text(record, "Value"), text(record, "Permission")});
                    if (onSuccess) onSuccess(records);
                },
                std::move(onError));
}

void HttpBackendApi::updateUserData(const std::vector<std::pair<std::string, std::string>>& records, Permission permission,
                                    Done onSuccess, ErrorCallback onError) {
    // Being an object, this holds each key once, and a later pair replaces an earlier one:
    // {"level", "3"} followed by {"level", "4"} sends level 4. The one permission covers every
    // record in the call, so public and private records need separate calls.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : records) data[key] = value;
    call("UpdateUserData", {{"Data", data}, {"Permission", permission == Permission::Public ? "Public" : "Private"}},
         std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::updateStatistics(const std::vector<Statistic>& statistics, Done onSuccess, ErrorCallback onError) {
    // An array, so a statistic named twice is sent twice, in the order given.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& statistic : statistics) list.push_back({{"StatisticName", statistic.name}, {"Value", statistic.value}});
    call("UpdatePlayerStatistics", {{"Statistics", list}}, std::move(onSuccess), std::move(onError));
}

void HttpBackendApi::getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                    Callback<std::vector<LeaderboardEntry>> onSuccess, ErrorCallback onError) {
    // The profile constraints ask for locations because entriesOf takes each row's country from
    // its profile.
    client.call("GetLeaderboard",
                {{"StatisticName", statistic}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResults},
                 {"ProfileConstraints", {{"ShowLocations", true}, {"ShowDisplayName", true}}}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    if (onSuccess) onSuccess(entriesOf(data));
                },
                std::move(onError));
}

void HttpBackendApi::getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                                Callback<std::vector<LeaderboardEntry>> onSuccess, ErrorCallback onError) {
    // Sends neither a start position nor a player id; the rows are read just as for
    // getLeaderboard, so an entry's position comes from the answer and not from its index in the
    // list.
    client.call("GetLeaderboardAroundPlayer",
                {{"StatisticName", statistic}, {"MaxResultsCount", maxResults},
                 {"ProfileConstraints", {{"ShowLocations", true}, {"ShowDisplayName", true}}}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    if (onSuccess) onSuccess(entriesOf(data));
                },
                std::move(onError));
}

void HttpBackendApi::executeCloudScript(const std::string& functionName, const nlohmann::json& parameter,
                                        Callback<nlohmann::json> onSuccess, ErrorCallback onError) {
    client.call("ExecuteCloudScript",
                {{"FunctionName", functionName}, {"FunctionParameter", parameter}, {"GeneratePlayStreamEvent", true}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // The script's result is handed over as raw JSON of any type. An answer
                    // without one arrives as JSON null in onSuccess, so callers must check the
                    // type before reading it.
                    if (onSuccess) onSuccess(data.value("FunctionResult", nlohmann::json()));
                },
                std::move(onError));
}

void HttpBackendApi::getCurrency(const std::string& currency, Callback<int> onSuccess, ErrorCallback onError) {
    // Fetches the whole inventory to read one balance. The code is captured by value because the
    // answer comes after the caller's string may be gone. With balances {"AA": 150}, asking for AA
    // gives 150 and asking for BB gives 0.
    client.call("GetUserInventory", nlohmann::json::object(),
                [currency, onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    if (onSuccess) onSuccess(integer(data.value("VirtualCurrency", nlohmann::json::object()), currency.c_str()));
                },
                std::move(onError));
}

void HttpBackendApi::getInventoryItems(Callback<std::vector<std::string>> onSuccess, ErrorCallback onError) {
    client.call("GetUserInventory", nlohmann::json::object(),
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // Items without a text id are left out, so the list can be shorter than the
                    // inventory. An id held more than once appears once for each item.
                    std::vector<std::string> ids;
                    const nlohmann::json inventory = data.value("Inventory", nlohmann::json::array());
                    if (inventory.is_array())
                        for (const auto& item : inventory)
                            if (item.is_object() && item.contains("ItemId") && item["ItemId"].is_string())
                                ids.push_back(item["ItemId"].get<std::string>());
                    if (onSuccess) onSuccess(ids);
                },
                std::move(onError));
}

void HttpBackendApi::getCatalogItems(Callback<nlohmann::json> onSuccess, ErrorCallback onError) {
    client.call("GetCatalogItems", nlohmann::json::object(),
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // The catalogue is passed on unread; if the answer has none, the caller gets
                    // an empty array and can loop over it without a null check.
                    if (onSuccess) onSuccess(data.value("Catalog", nlohmann::json::array()));
                },
                std::move(onError));
}

void HttpBackendApi::getFriends(Callback<std::vector<Friend>> onSuccess, ErrorCallback onError) {
    // The avatar address has to be requested through the profile constraints, as it is read from
    // each friend's profile below.
    client.call("GetFriendsList",
                {{"IncludeFacebookFriends", true}, {"IncludeSteamFriends", false},
                 {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowLinkedAccounts", true}, {"ShowAvatarUrl", true}}}},
                [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                    // Absent parts give empty fields, so a friend without Facebook data is still
                    // listed, with an empty full name.
                    std::vector<Friend> friends;
                    if (data.contains("Friends") && data["Friends"].is_array())
                        for (const auto& entry : data["Friends"])
                            friends.push_back({text(entry, "FriendPlayFabId"), text(entry, "TitleDisplayName"),
                                               text(entry.value("Profile", nlohmann::json::object()), "AvatarUrl"),
                                               text(entry.value("FacebookInfo", nlohmann::json::object()), "FullName")});
                    if (onSuccess) onSuccess(friends);
                },
                std::move(onError));
}

void HttpBackendApi::getServerTime(Callback<std::int64_t> onSuccess, ErrorCallback onError) {
    // onError is copied, not moved, because it serves both a failed call and an answer whose time
    // cannot be read. A missing Time field takes the second way: it becomes an empty string, which
    // parseUtc rejects.
    client.call("GetTime", nlohmann::json::object(),
                [onSuccess = std::move(onSuccess), onError](const nlohmann::json& data) {
                    const auto seconds = parseUtc(text(data, "Time"));
                    if (!seconds) {
                        if (onError) onError({200, "InvalidResponse", ServiceError::kInvalidResponse, "The server time cannot be read."});
                        return;
                    }
                    if (onSuccess) onSuccess(*seconds);
                },
                onError);
}

// Gives whole seconds since 1970 in UTC and drops any fraction: "1970-01-02T00:00:05.250Z" becomes
// year 70, month 0, day 2 and so 86405.
std::optional<std::int64_t> HttpBackendApi::parseUtc(const std::string& text) {
    std::tm parts{};
    int consumed = 0;
    // %n stores how many characters were read and is not counted among the six results. Requiring
    // 19 enforces full-width fields: "2024-5-6T07:08:09" fills all six numbers but stops at 17 and
    // is rejected.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                    &parts.tm_min, &parts.tm_sec, &consumed) != 6 || consumed != 19)
        return std::nullopt;
    // These ranges must be checked here, because timegm would carry an excess over, turning month
    // 13 into January of the next year. Second 60 is let through for leap seconds.
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60)
        return std::nullopt;
    // What follows the seconds may be nothing or must end in Z, so ".250Z" passes while an offset
    // such as "+02:00" is refused instead of being read as UTC.
    const std::string rest = text.substr(19);
    if (!rest.empty() && rest.back() != 'Z') return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so the shift comes after the range checks,
    // which use calendar numbers.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would apply the device's time zone and shift the
    // result.
    return static_cast<std::int64_t>(timegm(&parts));
}

}  // namespace platform::services
