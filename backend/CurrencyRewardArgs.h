#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tallowmir {

// The coin script's arguments for a reward (rewarded video, tutorial, weekly reward).
struct CurrencyRewardArgs {
    std::string PID;
    std::string currency;
    std::string rewardType;
};

inline void to_json(nlohmann::json& out, const CurrencyRewardArgs& args) {
    out = {{"PID", args.PID}, {"currency", args.currency}, {"rewardType", args.rewardType}};
}

}  // namespace tallowmir
