#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tallowmir {

// The coin script's arguments for a match's stake or prize ("pay50", "win100", "draw500", ...).
struct MatchStakeArgs {
    std::string currency;
    std::string PID;
    std::string rewardType;
};

inline void to_json(nlohmann::json& out, const MatchStakeArgs& args) {
    out = {{"currency", args.currency}, {"PID", args.PID}, {"rewardType", args.rewardType}};
}

}  // namespace tallowmir
