// The public statistics import of GlobalVars.
#include "backend/RankController.h"
#include "backend/UserDataRecord.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "startup/PublicCloudDataJsonFormat.h"

namespace tallowmir {

// The whole record is parsed before a field is touched, so one that cannot be read leaves the
// earlier statistics and isPublicDataLoaded as they were.
void GlobalVars::loadPublicStats(const std::u16string& key, const UserDataRecord& record) {
    (void)key;
    const std::optional<PublicCloudDataJsonFormat> stats =
        PublicCloudDataJsonFormat::fromJson(platform::engine::toUtf8(record.Value));
    if (!stats)
        return;
    gamesDrwan = stats->gamesDrawn;
    gamesLost = stats->gamesLost;
    gamesPlayed = stats->gamesPlayed;
    gamesWon = stats->gamesWon;
    highestScore = stats->highestScore;
    averageScore = stats->averageScore;
    // Unlike the plain fields around it, the current streak is written through its setter.
    setCurrentWinStreak(stats->currentStreak);
    longestStreak = stats->longestStreak;
    rankIndex = stats->rankIndex;
    rankdStars = stats->rankStars;
    allScore = stats->allScore;
    fullGamesPlayed = stats->fullGamesPlayed;
    isPublicDataLoaded = true;
    // Comes last, when rankIndex and rankdStars already hold the imported values; the import also
    // works without a controller.
    if (RankController::instance != nullptr)
        RankController::instance->updateRank();
}

}  // namespace tallowmir
