#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tallowmir {

// The coin script's arguments for buying an item.
struct CurrencyBuyArgs {
    std::string currency;
    std::string PID;
    std::string rewardType;
    int price = 0;
};

inline void to_json(nlohmann::json& out, const CurrencyBuyArgs& args) {
    out = {{"currency", args.currency}, {"PID", args.PID}, {"rewardType", args.rewardType}, {"price", args.price}};
}

}  // namespace tallowmir
