#pragma once

#include <string>

#include "platform/engine/FieldCodec.h"

namespace tallowmir {

// One rank of the ladder, as the scene lays it out.
struct RankData {
    std::u16string rankName;
    std::string rankImage;  // the icon's sprite
    int starsToNextRank = 0;
    bool canDerankFromHere = true;
};

}  // namespace tallowmir

// A rank in scene data: {"rankName": "ROOKIE", "rankImage": "emoji/1f331", "starsToNextRank": 3,
// "canDerankFromHere": false}.
template <>
struct platform::engine::FieldCodec<tallowmir::RankData> {
    static bool read(const nlohmann::json& value, tallowmir::RankData& out, FieldReadContext& context);
    static nlohmann::json write(const tallowmir::RankData& value);
};
