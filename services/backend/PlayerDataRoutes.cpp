/*
 * Serves the requests for user data records, statistics and leaderboards. registerOn ties each
 * path to a method here. Malformed input is turned away before the database is touched; the reads
 * or writes then run inside one transaction, whose callback reports success as a bool and passes
 * results out through captured variables. A transaction that reports false without a refusal of
 * its own is answered with internalError. Writes go to request.playerId, never to a player named
 * in the body.
 */
#include "services/backend/PlayerDataRoutes.h"

#include <set>

#include "services/backend/Accounts.h"
#include "services/backend/ApiRoute.h"
#include "services/backend/Statistics.h"
#include "services/backend/UserData.h"

namespace services::backend {

namespace {

// Keys the operators set on the back end; clients only read them.
const std::set<std::string> kOperatorKeys = {"specialRole"};

// The public statistics record every other player reads; its fields are counts and ranks.
constexpr const char* kPublicStatsKey = "publicStats";
// Any other field name gets the whole record refused, so a new public statistic has to be listed
// here before clients can publish it.
const std::set<std::string> kPublicStatsFields = {"gamesPlayed", "gamesWon",      "gamesLost",     "gamesDrawn",
                                                  "currentStreak", "highestScore", "averageScore", "longestStreak",
                                                  "rankIndex",   "rankStars",     "allScore",      "fullGamesPlayed"};
// Inclusive: 100000000 passes and 100000001 is refused.
constexpr std::int64_t kMaxPublicCount = 100000000;

// Why a public record may not be stored, or nothing when it may.
std::optional<std::string> publicRecordFault(const std::string& key, const std::string& value) {
    // size counts bytes, not characters, so a Cyrillic letter in UTF-8 uses up two. This limit
    // holds for each public key, while the field checks further down apply to publicStats alone.
    if (value.size() > PlayerDataRoutes::kMaxPublicValueBytes)
        return "A public record holds at most " + std::to_string(PlayerDataRoutes::kMaxPublicValueBytes) + " bytes.";
    if (key != kPublicStatsKey) return std::nullopt;
    // The false turns parse exceptions off: text that isn't JSON gives a discarded value, which is
    // not an object and so fails the next check.
    const auto record = nlohmann::json::parse(value, nullptr, false);
    if (!record.is_object()) return std::string("publicStats must be a JSON object.");
    for (const auto& [field, number] : record.items()) {
        if (!kPublicStatsFields.count(field)) return "publicStats has no field " + field + ".";
        // The type is tested first because get would throw on a text or an object. 12.0 parses as
        // a float and is refused. An unsigned number too large for int64 turns negative in the
        // conversion and so fails the lower bound.
        if (!number.is_number_integer() || number.get<std::int64_t>() < 0 || number.get<std::int64_t>() > kMaxPublicCount)
            return "publicStats." + field + " must be a whole number from 0 to " + std::to_string(kMaxPublicCount) + ".";
    }
    return std::nullopt;
}

// The 500 tells the client that the request itself was not at fault.
ApiResult internalError() {
    return ApiResult::failure(ApiErrorCode::InternalServerError, "The back end could not complete the request.", 500);
}

// Called inside the leaderboard transactions, so each profile is read together with the ranks, at
// the cost of one Accounts::profile call per row.
nlohmann::json entryJson(Database& database, const Statistics::Entry& entry) {
    return {{"PlayFabId", entry.playerId},
            {"DisplayName", entry.displayName},
            {"StatValue", entry.value},
            {"Position", entry.position},
            {"Profile", Accounts::profile(database, entry.playerId)}};
}

// Missing, empty and overlong names all come back as nothing, so both leaderboard methods answer
// them with the same message.
std::optional<std::string> statisticName(const ApiRequest& request) {
    const auto name = request.text("StatisticName");
    if (!name || name->empty() || name->size() > 64) return std::nullopt;
    return name;
}

}  // namespace

// The handlers capture this, so the object has to live for as long as the server may call them.
void PlayerDataRoutes::registerOn(services::http::HttpServer& server) {
    SessionStore& sessions = context.sessions;
    auto route = [&](const char* path, ApiRoute::Handler handler) { ApiRoute::add(server, sessions, path, true, std::move(handler)); };
    route("/Client/GetUserData", [this](const ApiRequest& r) { return getUserData(r); });
    route("/Client/UpdateUserData", [this](const ApiRequest& r) { return updateUserData(r); });
    route("/Client/UpdatePlayerStatistics", [this](const ApiRequest& r) { return updateStatistics(r); });
    route("/Client/GetPlayerStatistics", [this](const ApiRequest& r) { return getStatistics(r); });
    route("/Client/GetLeaderboard", [this](const ApiRequest& r) { return getLeaderboard(r); });
    route("/Client/GetLeaderboardAroundPlayer", [this](const ApiRequest& r) { return getLeaderboardAroundPlayer(r); });
}

// Reads the caller's own records or, when PlayFabId names someone else, that player's. The records
// are the ones UserData::read yields for the own flag; their permission is only copied into the
// answer.
ApiResult PlayerDataRoutes::getUserData(const ApiRequest& request) {
    const std::string target = request.text("PlayFabId").value_or("");
    const bool own = target.empty() || target == request.playerId;
    std::set<std::string> keys;
    // Keys is optional: a missing or non-array value, or an array without texts, leaves the set
    // empty, which means no filter rather than no records.
    if (const auto found = request.body.find("Keys"); found != request.body.end() && found->is_array())
        for (const auto& key : *found)
            if (key.is_string()) keys.insert(key.get<std::string>());
    ApiResult result;
    const bool done = context.database.transaction([&] {
        const std::string player = own ? request.playerId : target;
        if (!own && !Accounts::exists(context.database, player)) {
            result = ApiResult::failure(ApiErrorCode::AccountNotFound, "User not found");
            return false;
        }
        nlohmann::json data = nlohmann::json::object();
        for (const auto& record : UserData::read(context.database, player, own)) {
            if (!keys.empty() && !keys.count(record.key)) continue;
            data[record.key] = {{"Value", record.value}, {"LastUpdated", record.updatedAt}, {"Permission", record.permission}};
        }
        result = ApiResult::success({{"PlayFabId", player}, {"Data", data}});
        return true;
    });
    // A refusal such as AccountNotFound is passed on as it is. If the transaction fails otherwise,
    // result is still ok, either untouched or already filled in, and done being false is what
    // turns the answer into internalError.
    return done || !result.ok() ? result : internalError();
}

// Checks the whole update before writing anything, then applies it in one transaction. Texts are
// stored, nulls delete their key and KeysToRemove comes last, so a key named in both places ends
// up removed.
ApiResult PlayerDataRoutes::updateUserData(const ApiRequest& request) {
    const auto data = request.body.find("Data");
    if (data == request.body.end() || !data->is_object())
        return ApiResult::failure(ApiErrorCode::InvalidParams, "Data must be an object of texts.");
    // One Permission covers all the texts in the update.
    const std::string permission = request.text("Permission").value_or("Private");
    if (permission != "Private" && permission != "Public")
        return ApiResult::failure(ApiErrorCode::InvalidParams, "Permission must be Private or Public.");
    std::vector<std::string> removals;
    if (const auto found = request.body.find("KeysToRemove"); found != request.body.end() && found->is_array())
        for (const auto& key : *found)
            if (key.is_string()) removals.push_back(key.get<std::string>());
    // Both lists count together: 7 entries in Data and 4 in KeysToRemove make 11 and are refused.
    // Data may be an empty object, which allows an update made of removals alone.
    if (data->size() + removals.size() > kMaxKeysPerUpdate)
        return ApiResult::failure(ApiErrorCode::InvalidParams, "At most 10 keys per update.");
    for (const auto& [key, value] : data->items()) {
        if (key.empty() || key.size() > kMaxKeyLength)
            return ApiResult::failure(ApiErrorCode::InvalidParams, "Keys must have 1 to 64 characters.");
        if (!value.is_string() && !value.is_null())
            return ApiResult::failure(ApiErrorCode::InvalidParams, "The value of " + key + " must be a text or null.");
        // get_ref measures the text without copying it, but throws for other types, so is_string
        // has to come first.
        if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxValueBytes)
            return ApiResult::failure(ApiErrorCode::InvalidParams, "The value of " + key + " is too long.");
        // This covers null values too, since a null deletes the key; the loop over removals below
        // keeps the same rule for KeysToRemove.
        if (kOperatorKeys.count(key))
            return ApiResult::failure(ApiErrorCode::InvalidParams, key + " is set by the operators only.", 403);
        if (permission == "Public" && value.is_string())
            if (const auto fault = publicRecordFault(key, value.get<std::string>()))
                return ApiResult::failure(ApiErrorCode::InvalidParams, *fault);
    }
    for (const auto& key : removals)
        if (kOperatorKeys.count(key))
            return ApiResult::failure(ApiErrorCode::InvalidParams, key + " is set by the operators only.", 403);
    // Read once so that all records of the update carry the same time, which also goes back to the
    // client as DataVersion.
    const auto now = context.clock.now();
    ApiResult refusal;
    const bool done = context.database.transaction([&] {
        for (const auto& [key, value] : data->items()) {
            if (value.is_null())
                UserData::remove(context.database, request.playerId, key);
            else
                UserData::write(context.database, request.playerId, key, value.get<std::string>(), permission, now);
        }
        for (const auto& key : removals) UserData::remove(context.database, request.playerId, key);
        // Measured after the change, so replacing a record by a smaller one is always allowed.
        const auto usage = UserData::usage(context.database, request.playerId);
        // Both limits are inclusive: with 100 records allowed, ending up with 100 passes and 101
        // is refused. The reason leaves through the captured refusal because the callback can only
        // return a bool.
        if (usage.records > context.options.playerDataRecords || usage.bytes > context.options.playerDataBytes) {
            refusal = ApiResult::failure(ApiErrorCode::InvalidParams,
                                         "A player's data holds at most " + std::to_string(context.options.playerDataRecords) +
                                             " records and " + std::to_string(context.options.playerDataBytes) + " bytes.");
            return false;
        }
        return true;
    });
    // Tested before done, because a refusal leaves done false as well and would otherwise be
    // answered with a 500.
    if (!refusal.ok()) return refusal;
    return done ? ApiResult::success({{"DataVersion", now}}) : internalError();
}

// Collects the checked items in updates first, so one bad item means that nothing from the list is
// written. The items are then added in request order, and a name listed twice is added twice.
ApiResult PlayerDataRoutes::updateStatistics(const ApiRequest& request) {
    const auto list = request.body.find("Statistics");
    if (list == request.body.end() || !list->is_array() || list->empty() || list->size() > 20)
        return ApiResult::failure(ApiErrorCode::InvalidParams, "Statistics must list 1 to 20 statistics.");
    std::vector<std::pair<std::string, std::int64_t>> updates;
    for (const auto& item : *list) {
        const auto name = ApiRequest::textOf(item, "StatisticName");
        const auto value = ApiRequest::integerOf(item, "Value");
        // The test on value is for a missing number, so a Value of 0 is accepted.
        if (!name || name->empty() || name->size() > 64 || !value)
            return ApiResult::failure(ApiErrorCode::InvalidParams, "Each statistic needs a StatisticName and an integer Value.");
        if (!Statistics::clientMayWrite(*name))
            return ApiResult::failure(ApiErrorCode::StatisticNotWritable, "The statistic " + *name + " is set by the server.", 403);
        // The limit works in both directions and includes its end: were it 100, then -100 and 100
        // would pass and 101 would not.
        if (*value < -Statistics::kMaxClientChange || *value > Statistics::kMaxClientChange)
            return ApiResult::failure(ApiErrorCode::InvalidParams, "A statistic changes by at most " +
                                                                       std::to_string(Statistics::kMaxClientChange) + " at a time.");
        updates.emplace_back(*name, *value);
    }
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        for (const auto& [name, value] : updates) Statistics::add(context.database, request.playerId, name, value, now);
        return true;
    });
    return done ? ApiResult::success() : internalError();
}

// A missing or empty StatisticNames gives an empty answer, not all statistics. Names without a
// value are left out, so the answer can be shorter than the request and has to be matched by name,
// not by place.
ApiResult PlayerDataRoutes::getStatistics(const ApiRequest& request) {
    std::vector<std::string> names;
    if (const auto found = request.body.find("StatisticNames"); found != request.body.end() && found->is_array())
        for (const auto& name : *found)
            if (name.is_string()) names.push_back(name.get<std::string>());
    const auto now = context.clock.now();
    nlohmann::json statistics = nlohmann::json::array();
    const bool done = context.database.transaction([&] {
        for (const auto& name : names)
            if (const auto value = Statistics::value(context.database, request.playerId, name, now))
                statistics.push_back({{"StatisticName", name}, {"Value", *value}});
        return true;
    });
    return done ? ApiResult::success({{"Statistics", statistics}}) : internalError();
}

ApiResult PlayerDataRoutes::getLeaderboard(const ApiRequest& request) {
    const auto name = statisticName(request);
    const auto start = request.integer("StartPosition").value_or(0);
    const auto count = request.integer("MaxResultsCount").value_or(10);
    if (!name) return ApiResult::failure(ApiErrorCode::InvalidParams, "StatisticName is required.");
    // Besides limiting the work, these ranges make sure that the casts to int below lose nothing.
    // A start above 100000 is refused as well.
    if (start < 0 || start > 100000 || count < 1 || count > 100)
        return ApiResult::failure(ApiErrorCode::InvalidParams, "StartPosition must be 0 or more and MaxResultsCount 1 to 100.");
    nlohmann::json rows = nlohmann::json::array();
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        for (const auto& entry : Statistics::top(context.database, *name, static_cast<int>(start), static_cast<int>(count), now))
            rows.push_back(entryJson(context.database, entry));
        return true;
    });
    return done ? ApiResult::success({{"Leaderboard", rows}}) : internalError();
}

// Returns the player's own row and up to MaxResultsCount - 1 rows ranked above it; rows ranked
// below are not included.
ApiResult PlayerDataRoutes::getLeaderboardAroundPlayer(const ApiRequest& request) {
    const auto name = statisticName(request);
    const auto count = request.integer("MaxResultsCount").value_or(1);
    if (!name) return ApiResult::failure(ApiErrorCode::InvalidParams, "StatisticName is required.");
    if (count < 1 || count > 100) return ApiResult::failure(ApiErrorCode::InvalidParams, "MaxResultsCount must be 1 to 100.");
    nlohmann::json rows = nlohmann::json::array();
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        // The same now and the same transaction serve both reads, so the position and the rows
        // counted from it fit together.
        const auto own = Statistics::around(context.database, request.playerId, *name, now);
        // The player's row first, then the rows just above it, best first.
        rows.push_back(entryJson(context.database, own));
        // With count 3 and position 5, above is min(2, 4) = 2 and the start is 5 - 1 - 2 = 2,
        // which gives positions 3 and 4. At position 2 above is 1 and the start 0. The leader has
        // no one above, so the block is skipped.
        if (count > 1 && own.position > 1) {
            const int above = static_cast<int>(std::min<std::int64_t>(count - 1, own.position - 1));
            for (const auto& entry : Statistics::top(context.database, *name, own.position - 1 - above, above, now))
                rows.push_back(entryJson(context.database, entry));
        }
        return true;
    });
    return done ? ApiResult::success({{"Leaderboard", rows}}) : internalError();
}

}  // namespace services::backend
