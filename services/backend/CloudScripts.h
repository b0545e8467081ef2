#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/ApiResult.h"
#include "services/backend/BackendContext.h"

namespace services::backend {

// The server-side scripts. The caller is always the session's player; a "PID" argument never chooses whose
// coins change. A refused script is an error answer, so the client can tell it from success.
class CloudScripts {
public:
    explicit CloudScripts(BackendContext& context) : context(context) {}

    ApiResult run(const std::string& function, const nlohmann::json& arguments, const std::string& caller,
                  const std::string& ticket);

    static constexpr std::int64_t kTutorialReward = 500;
    static constexpr std::int64_t kRewardedAdReward = 25;
    static constexpr std::int64_t kDailyRewards[7] = {100, 300, 500, 700, 900, 1100, 1500};
    static constexpr std::int64_t kDailyWaitSeconds = 1440 * 60;
    static constexpr std::int64_t kStakeTiers[5] = {50, 100, 500, 2500, 10000};

private:
    ApiResult currencyAddHandler(const nlohmann::json& arguments, const std::string& caller);
    ApiResult buy(const nlohmann::json& arguments, const std::string& caller);
    ApiResult pay(std::int64_t tier, const std::string& caller);
    ApiResult refund(std::int64_t tier, const std::string& caller);
    ApiResult settle(std::int64_t tier, bool won, const std::string& rewardType, const std::string& caller);
    ApiResult tutorialDone(const std::string& caller);
    ApiResult rewardedAd(const std::string& caller);
    ApiResult daily(int day, const std::string& rewardType, const std::string& caller);
    ApiResult giveBotStats(const nlohmann::json& arguments);
    ApiResult mergeAccounts(const nlohmann::json& arguments, const std::string& caller, const std::string& ticket);

    ApiResult balanceResult(const std::string& caller, std::int64_t change);

    BackendContext& context;
};

}  // namespace services::backend
