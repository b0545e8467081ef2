/*
 * Turns the state in GlobalVars into key-to-text maps for the cloud and merges fetched maps back
 * into it. The generate methods only copy values out. Loading is split:
 * loadImportantDataFromCloud() merges claims, cosmetics and tutorial state without saving locally,
 * while loadSaveDataFromCloud() takes the counters and flags, ends in a local save and also reads
 * the older layout of one key per value. Both loads share the helpers for weekly claims and
 * messages, and both stop before changing anything when the single record does not parse.
 */
#include "startup/SaveDataForCloud.h"

#include <optional>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/CloudDataJsonFormat.h"
#include "startup/GlobalVars.h"
#include "startup/PublicCloudDataJsonFormat.h"

namespace tallowmir {

namespace {
using platform::engine::Log;

// Shared by the writer and both loads; changing either text would leave existing cloud saves
// unfound.
const std::u16string kJsonSaveData = u"jsonSaveData";
const std::u16string kSavesMade = u"savesMade";

// A date text that does not read as one becomes "".
std::u16string validDateOrEmpty(const std::u16string& text) {
    platform::engine::DateTime time;
    // The original text is returned, not a reformatted date, so a valid time stays exactly as it
    // was stored.
    return GlobalVars::tryStringToDateTimeParse(text, time) ? text : std::u16string();
}

void importMessageFromDevs(const CloudDataJsonFormat& record) {
    if (record.playfabMessageFromDevs.empty())
        return;
    // Stored before the event is raised, so handlers can read the new message from GlobalVars.
    GlobalVars::playfabMessageFromDevs = record.playfabMessageFromDevs;
    SaveDataForCloud::MessageFromDevsInPlayfabEvent.raise();
}

// An empty cloud value means "not given": it keeps the device's value, so a cloud save cannot
// clear an item list through this helper.
void replaceWhenGiven(std::u16string& field, const std::u16string& value) {
    if (!value.empty())
        field = value;
}

// The claimed weekly rewards and the time of the last claim, from a cloud save. A cloud count below the
// device's is an older save (a claim not yet uploaded): taking it would undo that claim, so the device's
// count and claim time stay. True when the cloud's values were taken.
bool importWeeklyClaims(const std::u16string& scrambledCount, const std::u16string* claimTime) {
    if (scrambledCount.empty())
        return false;
    // The count is kept as scrambled text and read as a number through dailyRewardsCollectedNum().
    // To compare, the cloud text is put in place first and the old text is kept for putting back.
    const int local = GlobalVars::dailyRewardsCollectedNum();
    const std::u16string kept = GlobalVars::_dailyRewardsCollectedNum;
    GlobalVars::_dailyRewardsCollectedNum = scrambledCount;
    // With 4 claims on the device and 3 in the cloud, the device's text is restored and the result
    // is false. With 4 and 4 the cloud's count and claim time are taken.
    if (GlobalVars::dailyRewardsCollectedNum() < local) {
        Log::warning("Cloud save: fewer weekly rewards claimed than on this device; the device's claims stay");
        GlobalVars::_dailyRewardsCollectedNum = kept;
        return false;
    }
    // A missing or empty time leaves the device's claim time alone, while a text that is no date
    // clears it.
    if (claimTime && !claimTime->empty())
        GlobalVars::lastGameLaunchedServerTime = validDateOrEmpty(*claimTime);
    return true;
}
}  // namespace

CloudUserData SaveDataForCloud::generateSaveDataForCloud() const {
    CloudDataJsonFormat record;
    record.isGameRatedWithRateBox = GlobalVars::isGameRatedWithRateBox;
    record.GameLaunchedNum = GlobalVars::GameLaunchedNum();
    record.wasTutorialDone = GlobalVars::wasTutorialDone;
    record.lastGameLaunchedServerTime = GlobalVars::lastGameLaunchedServerTime;
    // Copied in its scrambled form, the form importWeeklyClaims() expects back.
    record._dailyRewardsCollectedNum = GlobalVars::_dailyRewardsCollectedNum;
    record.headAttachablesOwned = GlobalVars::headAttachablesOwned();
    record.faceAttachablesOwned = GlobalVars::faceAttachablesOwned;
    record.upperClothesAttachablesOwned = GlobalVars::upperClothesAttachablesOwned;
    record.bottomClothesAttachablesOwned = GlobalVars::bottomClothesAttachablesOwned;
    record.itemsEquiped = GlobalVars::itemsEquipped;
    record.fontsOwned = GlobalVars::fontsOwned;
    record.gridsOwned = GlobalVars::gridsOwned;
    record.tablesOwned = GlobalVars::tablesOwned;
    record.uiItemsEquiped = GlobalVars::uiItemsEquiped;
    // The save count travels beside the record under its own key, and loadSaveDataFromCloud()
    // reads it from there.
    return {{kJsonSaveData, platform::engine::fromUtf8(record.toJson())},
            {kSavesMade, GlobalVars::intToString(GlobalVars::savesMade)}};
}

// This record goes one way: neither load in this class reads the public statistics back.
CloudUserData SaveDataForCloud::generateSaveDataForPublicCloud() const {
    PublicCloudDataJsonFormat record;
    record.gamesPlayed = GlobalVars::gamesPlayed;
    record.gamesWon = GlobalVars::gamesWon;
    record.gamesLost = GlobalVars::gamesLost;
    record.gamesDrawn = GlobalVars::gamesDrwan;
    record.currentStreak = GlobalVars::currentWinStreak();
    record.highestScore = GlobalVars::highestScore;
    record.averageScore = GlobalVars::averageScore;
    record.longestStreak = GlobalVars::longestStreak;
    record.rankIndex = GlobalVars::rankIndex;
    record.rankStars = GlobalVars::rankdStars;
    record.allScore = GlobalVars::allScore;
    record.fullGamesPlayed = GlobalVars::fullGamesPlayed;
    return {{u"publicStats", platform::engine::fromUtf8(record.toJson())}};
}

void SaveDataForCloud::loadImportantDataFromCloud(const CloudUserData& data) const {
    const auto found = data.find(kJsonSaveData);
    if (found == data.end())
        return;
    const std::optional<CloudDataJsonFormat> record =
        CloudDataJsonFormat::fromJson(platform::engine::toUtf8(found->second));
    if (!record)
        return;
    // A record with version number 0 or less imports nothing here, yet the loaded event below is
    // still raised.
    if (record->cloudSaveJsonVersionNum > 0) {
        // importWeeklyClaims() returns false both for a missing count and for a rejected older
        // one. Testing for an empty count separates them: with no count the cloud's time is taken
        // alone, but after a rejection the device's time must stay with its count.
        if (!importWeeklyClaims(record->_dailyRewardsCollectedNum, &record->lastGameLaunchedServerTime) &&
            record->_dailyRewardsCollectedNum.empty() && !record->lastGameLaunchedServerTime.empty())
            GlobalVars::lastGameLaunchedServerTime = validDateOrEmpty(record->lastGameLaunchedServerTime);
        importMessageFromDevs(*record);
        // This list goes through its setter, not replaceWhenGiven(), which needs a plain field to
        // assign to.
        if (!record->headAttachablesOwned.empty())
            GlobalVars::setHeadAttachablesOwned(record->headAttachablesOwned);
        replaceWhenGiven(GlobalVars::faceAttachablesOwned, record->faceAttachablesOwned);
        replaceWhenGiven(GlobalVars::upperClothesAttachablesOwned, record->upperClothesAttachablesOwned);
        replaceWhenGiven(GlobalVars::bottomClothesAttachablesOwned, record->bottomClothesAttachablesOwned);
        replaceWhenGiven(GlobalVars::itemsEquipped, record->itemsEquiped);
        replaceWhenGiven(GlobalVars::fontsOwned, record->fontsOwned);
        replaceWhenGiven(GlobalVars::gridsOwned, record->gridsOwned);
        replaceWhenGiven(GlobalVars::tablesOwned, record->tablesOwned);
        replaceWhenGiven(GlobalVars::uiItemsEquiped, record->uiItemsEquiped);
        // The cloud's flag wins in both directions. A false value also requests the tutorial, but
        // a true value does not withdraw a request already made.
        GlobalVars::wasTutorialDone = record->wasTutorialDone;
        if (!record->wasTutorialDone)
            GlobalVars::startTutorial = true;
    }
    // Raised last, so handlers see all the merged values.
    PlayFabImportantDataWasLoadedEvent.raise();
}

void SaveDataForCloud::loadSaveDataFromCloud(const CloudUserData& data) const {
    const auto found = data.find(kJsonSaveData);
    if (found != data.end()) {
        const std::optional<CloudDataJsonFormat> record =
            CloudDataJsonFormat::fromJson(platform::engine::toUtf8(found->second));
        // A record that is present but malformed ends the load without a local save; it does not
        // fall back to the one-key-per-value layout.
        if (!record)
            return;
        const auto savesMade = data.find(kSavesMade);
        int count = 0;
        // Parsed into a local variable, so a failed parse cannot disturb the device's count.
        if (savesMade != data.end() && GlobalVars::tryParseToInt(savesMade->second, count))
            GlobalVars::savesMade = count;
        else
            Log::warning("Cloud save: \"savesMade\" is missing or not a number; the local count stays");
        GlobalVars::isGameRatedWithRateBox = record->isGameRatedWithRateBox;
        GlobalVars::setGameLaunchedNum(record->GameLaunchedNum);
        if (record->cloudSaveJsonVersionNum > 0) {
            // The refund flag only ever goes from false to true here, so a cloud save without it
            // cannot undo a refund known to the device.
            if (record->isRefundGivven)
                GlobalVars::isRefundGivven = true;
            importMessageFromDevs(*record);
        }
        GlobalVars::SaveGameData();
        return;
    }

    // Saves made before the single record: one key per value.
    std::u16string legacyCount;
    // Optional, so that an absent key can be told from a key with an empty text.
    std::optional<std::u16string> legacyClaimTime;
    // The map yields its keys in sorted order, not in the order they belong together, so the claim
    // count and time are only collected here and judged as a pair after the loop. Unknown keys are
    // ignored, and a bad number skips that value alone.
    for (const auto& [key, value] : data) {
        int number = 0;
        if (key == u"isGameRatedWithRateBox") {
            GlobalVars::isGameRatedWithRateBox = platform::engine::toLower(value) == u"true";
        } else if (key == u"GameLaunchedNum") {
            if (GlobalVars::tryParseToInt(value, number))
                GlobalVars::setGameLaunchedNum(number);
            else
                Log::warning("Cloud save: \"GameLaunchedNum\" is not a number; skipped");
        } else if (key == kSavesMade) {
            if (GlobalVars::tryParseToInt(value, number))
                GlobalVars::savesMade = number;
            else
                Log::warning("Cloud save: \"savesMade\" is not a number; skipped");
        } else if (key == u"lastGameLaunchedServerTime") {
            legacyClaimTime = value;
        } else if (key == u"_dailyRewardsCollectedNum") {
            legacyCount = value;
        }
    }
    // The same rule as for the single record: a claim time without a count is taken alone, but one
    // that came with a rejected older count is dropped.
    if (!importWeeklyClaims(legacyCount, legacyClaimTime ? &*legacyClaimTime : nullptr) && legacyCount.empty() &&
        legacyClaimTime)
        GlobalVars::lastGameLaunchedServerTime = validDateOrEmpty(*legacyClaimTime);
    // Reached even when no key was recognised, so this path always ends in a local save.
    GlobalVars::SaveGameData();
}

}  // namespace tallowmir
