/*
 * Answers client calls for cloud scripts, inventory, the catalogue, friends and the time.
 * registerOn binds each path to a handler through ApiRoute, and the handler turns its ApiRequest
 * into an ApiResult. Inventory and friends read the database in a transaction and report a failed
 * one as a 500. Scripts are handed to CloudScripts, while the catalogue and the time come from
 * memory and the clock.
 */
#include "services/backend/EconomyRoutes.h"

#include <ctime>

#include "services/backend/Accounts.h"
#include "services/backend/ApiRoute.h"
#include "services/backend/ItemCatalogue.h"
#include "services/backend/FriendList.h"
#include "services/backend/Wallet.h"

namespace services::backend {

namespace {

// Used when a transaction reports false. The work passed to it here never refuses, so the cause is
// a closed database, a failed BEGIN or COMMIT, or a throw.
ApiResult internalError() {
    return ApiResult::failure(ApiErrorCode::InternalServerError, "The back end could not complete the request.", 500);
}

// Takes whole seconds since the epoch, so the milliseconds are fixed text: 0 gives
// 1970-01-01T00:00:00.000Z. gmtime_r fills the local struct, so requests on different threads
// share no buffer.
std::string isoUtc(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &parts);
    return text;
}

}  // namespace

// The lambdas capture this, so the object has to live as long as the server may call them.
void EconomyRoutes::registerOn(services::http::HttpServer& server) {
    SessionStore& sessions = context.sessions;
    auto route = [&](const char* path, ApiRoute::Handler handler) { ApiRoute::add(server, sessions, path, true, std::move(handler)); };
    route("/Client/ExecuteCloudScript", [this](const ApiRequest& r) { return executeCloudScript(r); });
    route("/Client/GetUserInventory", [this](const ApiRequest& r) { return inventory(r); });
    route("/Client/GetCatalogItems", [](const ApiRequest&) { return ApiResult::success({{"Catalog", ItemCatalogue::listing()}}); });
    route("/Client/GetFriendsList", [this](const ApiRequest& r) { return friends(r); });
    route("/Client/GetTime", [this](const ApiRequest& r) { return time(r); });
}

ApiResult EconomyRoutes::executeCloudScript(const ApiRequest& request) {
    const auto function = request.text("FunctionName");
    if (!function || function->empty()) return ApiResult::failure(ApiErrorCode::InvalidParams, "FunctionName is required.");
    const auto parameter = request.body.find("FunctionParameter");
    // A missing parameter becomes an empty object, but one that is present is passed on with
    // whatever JSON type it has, null included.
    const nlohmann::json arguments = parameter == request.body.end() ? nlohmann::json::object() : *parameter;
    ApiResult result = scripts.run(*function, arguments, request.playerId, request.ticket);
    // Only a success gets the extra fields; a refused script's error goes back as run built it.
    if (result.ok()) {
        result.data["FunctionName"] = *function;
        result.data["Logs"] = nlohmann::json::array();
    }
    return result;
}

ApiResult EconomyRoutes::inventory(const ApiRequest& request) {
    std::int64_t balance = 0;
    nlohmann::json owned = nlohmann::json::array();
    // One transaction for both reads, so the coins and the items show the same moment and no
    // purchase falls between them.
    const bool done = context.database.transaction([&] {
        balance = Wallet::balance(context.database, request.playerId);
        for (const std::string& id : ItemCatalogue::ownedBy(context.database, request.playerId))
            owned.push_back({{"ItemId", id}});
        return true;
    });
    if (!done) return internalError();
    return ApiResult::success({{"Inventory", owned},
                               {"VirtualCurrency", {{Wallet::kCoins, balance}}},
                               {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}});
}

ApiResult EconomyRoutes::friends(const ApiRequest& request) {
    // Has to run before the transaction below: FriendList::of opens transactions of its own, and
    // the recursive mutex would let a nested one through to a BEGIN that SQLite rejects.
    const auto friendList = request.flag("IncludeFacebookFriends", true) ? FriendList::of(context, request.playerId)
                                                                         : std::vector<FriendList::Friend>{};
    nlohmann::json list = nlohmann::json::array();
    const bool done = context.database.transaction([&] {
        for (const auto& friendOf : friendList) {
            const auto profile = Accounts::profile(context.database, friendOf.playerId);
            list.push_back({{"FriendPlayFabId", friendOf.playerId},
                            {"TitleDisplayName", profile["DisplayName"]},
                            {"FacebookInfo", {{"FacebookId", friendOf.socialId}, {"FullName", friendOf.socialName}}},
                            {"Profile", profile}});
        }
        return true;
    });
    return done ? ApiResult::success({{"Friends", list}}) : internalError();
}

ApiResult EconomyRoutes::time(const ApiRequest&) { return ApiResult::success({{"Time", isoUtc(context.clock.now())}}); }

}  // namespace services::backend
