#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tallowmir {

// The coin script's arguments for buying an item.
struct CurrencyBuyArgs {
    std::string currency;
    std::string PID;
    std::string rewardType;
    int price = 0;
    // The back end's ids of the items bought; it charges its own prices for them and checks `price`.
    std::vector<std::string> items;
};

inline void to_json(nlohmann::json& out, const CurrencyBuyArgs& args) {
    out = {{"currency", args.currency}, {"PID", args.PID}, {"rewardType", args.rewardType}, {"price", args.price}};
    if (!args.items.empty()) out["items"] = args.items;
}

}  // namespace tallowmir
