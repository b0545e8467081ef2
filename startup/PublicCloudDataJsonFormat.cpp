/*
 * Converts the public statistics to and from JSON text, with each field under a key of the same
 * name. toJson() and fromJson() list the same twelve keys, so a field added to one must be added
 * to the other or its value is lost on a round trip.
 */
#include "startup/PublicCloudDataJsonFormat.h"

#include "platform/engine/Log.h"
#include "startup/JsonRecordReader.h"

namespace tallowmir {

std::string PublicCloudDataJsonFormat::toJson() const {
    // ordered_json keeps insertion order; the plain json type would sort the keys and put allScore
    // first.
    nlohmann::ordered_json json;
    json["gamesPlayed"] = gamesPlayed;
    json["gamesWon"] = gamesWon;
    json["gamesLost"] = gamesLost;
    json["gamesDrawn"] = gamesDrawn;
    json["currentStreak"] = currentStreak;
    json["highestScore"] = highestScore;
    json["averageScore"] = averageScore;
    json["longestStreak"] = longestStreak;
    json["rankIndex"] = rankIndex;
    json["rankStars"] = rankStars;
    json["allScore"] = allScore;
    json["fullGamesPlayed"] = fullGamesPlayed;
    return dumpJsonRecord(json);
}

std::optional<PublicCloudDataJsonFormat> PublicCloudDataJsonFormat::fromJson(std::string_view utf8) {
    PublicCloudDataJsonFormat record;
    JsonRecordReader reader(utf8);
    reader.read("gamesPlayed", record.gamesPlayed);
    reader.read("gamesWon", record.gamesWon);
    reader.read("gamesLost", record.gamesLost);
    reader.read("gamesDrawn", record.gamesDrawn);
    reader.read("currentStreak", record.currentStreak);
    reader.read("highestScore", record.highestScore);
    reader.read("averageScore", record.averageScore);
    reader.read("longestStreak", record.longestStreak);
    reader.read("rankIndex", record.rankIndex);
    reader.read("rankStars", record.rankStars);
    reader.read("allScore", record.allScore);
    reader.read("fullGamesPlayed", record.fullGamesPlayed);
    // The reader is asked once, after all the reads, so one check covers the whole record. A
    // partly filled record is dropped, not returned.
    if (!reader.ok()) {
        platform::engine::Log::warning("Public statistics record ignored: " + reader.whatIsWrong());
        return std::nullopt;
    }
    return record;
}

}  // namespace tallowmir
