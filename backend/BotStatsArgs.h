#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tallowmir {

// A fake match's result for the bot account: hasWon 1 when the bot won, -1 when it lost, 0 for a draw.
struct BotStatsArgs {
    std::string PID;
    int hasWon = 0;
    int botPoints = 0;
    bool isFullGame = false;
};

inline void to_json(nlohmann::json& out, const BotStatsArgs& args) {
    out = {{"PID", args.PID}, {"hasWon", args.hasWon}, {"botPoints", args.botPoints}, {"isFullGame", args.isFullGame}};
}

}  // namespace tallowmir
