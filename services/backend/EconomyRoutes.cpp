#include "services/backend/EconomyRoutes.h"

#include <ctime>

#include "services/backend/Accounts.h"
#include "services/backend/ApiRoute.h"
#include "services/backend/Wallet.h"

namespace services::backend {

namespace {

ApiResult internalError() {
    return ApiResult::failure(ApiErrorCode::InternalServerError, "The back end could not complete the request.", 500);
}

std::string isoUtc(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &parts);
    return text;
}

}  // namespace

void EconomyRoutes::registerOn(services::http::HttpServer& server) {
    SessionStore& sessions = context.sessions;
    auto route = [&](const char* path, ApiRoute::Handler handler) { ApiRoute::add(server, sessions, path, true, std::move(handler)); };
    route("/Client/ExecuteCloudScript", [this](const ApiRequest& r) { return executeCloudScript(r); });
    route("/Client/GetUserInventory", [this](const ApiRequest& r) { return inventory(r); });
    route("/Client/GetCatalogItems", [](const ApiRequest&) {
        return ApiResult::success({{"Catalog", nlohmann::json::array()}});
    });
    route("/Client/GetFriendsList", [this](const ApiRequest& r) { return friends(r); });
    route("/Client/GetTime", [this](const ApiRequest& r) { return time(r); });
}

ApiResult EconomyRoutes::executeCloudScript(const ApiRequest& request) {
    const auto function = request.text("FunctionName");
    if (!function || function->empty()) return ApiResult::failure(ApiErrorCode::InvalidParams, "FunctionName is required.");
    const auto parameter = request.body.find("FunctionParameter");
    const nlohmann::json arguments = parameter == request.body.end() ? nlohmann::json::object() : *parameter;
    ApiResult result = scripts.run(*function, arguments, request.playerId, request.ticket);
    if (result.ok()) {
        result.data["FunctionName"] = *function;
        result.data["Logs"] = nlohmann::json::array();
    }
    return result;
}

ApiResult EconomyRoutes::inventory(const ApiRequest& request) {
    std::int64_t balance = 0;
    const bool done = context.database.transaction([&] {
        balance = Wallet::balance(context.database, request.playerId);
        return true;
    });
    if (!done) return internalError();
    return ApiResult::success({{"Inventory", nlohmann::json::array()},
                               {"VirtualCurrency", {{Wallet::kCoins, balance}}},
                               {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}});
}

ApiResult EconomyRoutes::friends(const ApiRequest& request) {
    std::string socialId;
    context.database.transaction([&] {
        socialId = Accounts::facebookIdOf(context.database, request.playerId);
        return true;
    });
    std::vector<SocialLink::User> socialFriends;
    if (!socialId.empty() && request.flag("IncludeFacebookFriends", true) && context.social.friendsOf)
        socialFriends = context.social.friendsOf(socialId);
    nlohmann::json list = nlohmann::json::array();
    const bool done = context.database.transaction([&] {
        for (const auto& user : socialFriends) {
            const auto player = Accounts::findByFacebook(context.database, user.id);
            if (!player) continue;  // a friend who never played
            const auto profile = Accounts::profile(context.database, *player);
            list.push_back({{"FriendPlayFabId", *player},
                            {"TitleDisplayName", profile["DisplayName"]},
                            {"FacebookInfo", {{"FacebookId", user.id}, {"FullName", user.name}}},
                            {"Profile", profile}});
        }
        return true;
    });
    return done ? ApiResult::success({{"Friends", list}}) : internalError();
}

ApiResult EconomyRoutes::time(const ApiRequest&) { return ApiResult::success({{"Time", isoUtc(context.clock.now())}}); }

}  // namespace services::backend
