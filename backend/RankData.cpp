/*
 * Converts a rank between scene JSON and RankData, strictly on reading: an unknown key, a value
 * its codec refuses or a negative star count fails the read. Absent keys leave the target's values
 * as they were, and a failed read may leave it partly filled.
 */
#include "backend/RankData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldReadContext.h"

bool platform::engine::FieldCodec<tallowmir::RankData>::read(const nlohmann::json& value, tallowmir::RankData& out,
                                                             FieldReadContext& context) {
    if (!value.is_object()) return context.fail("a rank must be a JSON object");
    for (const auto& [key, item] : value.items())
        if (key != "rankName" && key != "rankImage" && key != "starsToNextRank" && key != "canDerankFromHere")
            return context.fail("a rank has no field '" + key + "'");
    // The contains test comes first because indexing a const JSON object with a missing key is
    // undefined.
    if (value.contains("rankName") && !FieldCodec<std::u16string>::read(value["rankName"], out.rankName, context)) return false;
    if (value.contains("rankImage") && !FieldCodec<std::string>::read(value["rankImage"], out.rankImage, context)) return false;
    if (value.contains("starsToNextRank") && !FieldCodec<int>::read(value["starsToNextRank"], out.starsToNextRank, context))
        return false;
    if (value.contains("canDerankFromHere") &&
        !FieldCodec<bool>::read(value["canDerankFromHere"], out.canDerankFromHere, context))
        return false;
    // Zero is allowed and means one win promotes; a negative count would let RankLadder::win cap
    // the top rank below zero stars.
    if (out.starsToNextRank < 0) return context.fail("a rank's starsToNextRank cannot be negative");
    return true;
}

nlohmann::json platform::engine::FieldCodec<tallowmir::RankData>::write(const tallowmir::RankData& value) {
    // The name passes through its codec because JSON strings are UTF-8 while rankName is UTF-16.
    return {{"rankName", platform::engine::FieldCodec<std::u16string>::write(value.rankName)},
            {"rankImage", value.rankImage},
            {"starsToNextRank", value.starsToNextRank},
            {"canDerankFromHere", value.canDerankFromHere}};
}
