#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmir {

// The public statistics record ("publicStats") that other players read. As JSON: one object, keys are
// the field names in declaration order, no white space.
class PublicCloudDataJsonFormat {
public:
    int gamesPlayed = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    int gamesDrawn = 0;
    int currentStreak = 0;
    int highestScore = 0;
    int averageScore = 0;
    int longestStreak = 0;
    int rankIndex = 0;
    int rankStars = 0;
    int allScore = 0;
    int fullGamesPlayed = 0;

    std::string toJson() const;
    // Keys missing from the text stay 0; nothing (logged) when the text is not a JSON object of this form.
    static std::optional<PublicCloudDataJsonFormat> fromJson(std::string_view utf8);
};

}  // namespace tallowmir
