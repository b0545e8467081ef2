/*
 * Declares the object that ties the player data paths to its private handlers, which share one
 * back end context, together with the size limits for user data updates.
 */
#pragma once

#include "services/backend/ApiRequest.h"
#include "services/backend/ApiResult.h"
#include "services/backend/BackendContext.h"
#include "services/http/HttpServer.h"

namespace services::backend {

// User data records, statistics and leaderboards.
class PlayerDataRoutes {
public:
    // Only a reference is kept, so the context must outlive this object.
    explicit PlayerDataRoutes(BackendContext& context) : context(context) {}
    void registerOn(services::http::HttpServer& server);

    // Counts the entries of Data and KeysToRemove together.
    static constexpr std::size_t kMaxKeysPerUpdate = 10;
    static constexpr std::size_t kMaxKeyLength = 64;
    static constexpr std::size_t kMaxValueBytes = 60000;
    // Tighter than kMaxValueBytes, and applied on top of it when the permission is Public.
    static constexpr std::size_t kMaxPublicValueBytes = 2048;

private:
    ApiResult getUserData(const ApiRequest& request);
    ApiResult updateUserData(const ApiRequest& request);
    ApiResult updateStatistics(const ApiRequest& request);
    ApiResult getStatistics(const ApiRequest& request);
    ApiResult getLeaderboard(const ApiRequest& request);
    ApiResult getLeaderboardAroundPlayer(const ApiRequest& request);

    BackendContext& context;
};

}  // namespace services::backend
