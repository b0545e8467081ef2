#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tallowmir {

// Moves a guest account's data into the signed-in e-mail account.
struct MergeAccountsArgs {
    std::string guestPID;
    std::string userPID;
};

inline void to_json(nlohmann::json& out, const MergeAccountsArgs& args) {
    out = {{"guestPID", args.guestPID}, {"userPID", args.userPID}};
}

}  // namespace tallowmir
