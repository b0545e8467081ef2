/*
 * Rewinds the static state of GlobalVars so that one test process can play several runs of the
 * program. restartRun assigns the fields directly, because setters do more than store:
 * setGameLaunchedNum, for one, does not lower a count. As stored data stays, a test can save,
 * restart and load to see what survives. A field with no line in restartRun keeps its value across
 * the restart.
 */
#pragma once

#include "startup/GlobalVars.h"

namespace tallowmir {

// Puts GlobalVars back to the values it has when the program starts, as a restart would. The stores
// and the services are left as they are.
class GlobalVarsTestAccess {
public:
    static bool isAnalyticsSent() { return GlobalVars::isAnalyticsSent; }

    static void restartRun() {
        using G = GlobalVars;
        G::isPrivacyAccepted = false;
        G::languageChoosed = LanguagesAvailable::English;
        G::isLanguageChoosed = false;
        // Not every start value is false or zero: sound, instructions, the pending load and single
        // player start as true.
        G::isSoundActivated = true;
        G::areInstructionsActived = true;
        G::isFPScappedTo30 = false;
        G::qualitySettings = QualitySettingsModes::Ultra;
        G::antialiasingSettings = AntialiasingSettingsModes::Off;
        G::screenScalePercentSelected = 100;
        G::newsVersionNumber = 0;
        G::defaultResolution = {};
        // Written past the setter, which would replace this placeholder with a generated name.
        G::_playerName = u"PlayerName";
        G::_isPlayFabConnected = false;
        G::isFacebookConnected = false;
        G::facebookAccessToken.clear();
        G::userEmailLoggedIn.clear();
        G::userPasswordLoggedIn.clear();
        // This and the country code go back to holding no value, while the texts around them
        // become empty.
        G::customPlayFabID.reset();
        G::playerCountryCode.reset();
        G::specialRole.clear();
        G::isPlayerNameChanged = false;
        // This count and _dailyRewardsCollectedNum start from kScrambledZero, not from a plain 0
        // like the counts beside them.
        G::playerNameChangedTimes = G::kScrambledZero;
        G::_GameLaunchedNum = 0;
        G::lastTimeGameLaunched24h.clear();
        G::gameLaunched24hRefreshedTimes = 0;
        G::isAnalyticsSent = false;
        G::doWeNeedToMakeALoad = true;
        G::savesMade = 0;
        G::isThereChangeSinceLastCloudSave = false;
        G::lastCloudSaveTime.clear();
        G::isPublicDataLoaded = false;
        G::isGameRatedWithRateBox = false;
        G::lastGameLaunchedServerTime.clear();
        G::_dailyRewardsCollectedNum = G::kScrambledZero;
        G::playfabMessageFromDevs.clear();
        G::isRefundGivven = false;
        G::gamesPlayed = G::gamesWon = G::gamesLost = G::gamesDrwan = 0;
        G::_currentWinStreak = 0;
        G::longestStreak = G::fullGamesPlayed = G::highestScore = G::averageScore = G::allScore = 0;
        G::rankIndex = G::rankdStars = G::goldCoins = 0;
        G::_headAttachablesOwned.clear();
        G::faceAttachablesOwned.clear();
        G::upperClothesAttachablesOwned.clear();
        G::bottomClothesAttachablesOwned.clear();
        G::itemsEquipped.clear();
        G::fontsOwned.clear();
        G::gridsOwned.clear();
        G::tablesOwned.clear();
        G::uiItemsEquiped.clear();
        G::isCustomizeHeroOpened = false;
        G::wasTutorialDone = G::startTutorial = G::wasTutorialDoneThisRun = G::mainMenuTutorial = false;
        G::playerHasWon = false;
        G::winAmount = 0;
        G::isSinglePlayer = true;
        G::_AI_DifficultyChosed = 0;
        G::timerChosen = static_cast<int>(TimeChosen::SEC_30);
        G::lastRoomName.reset();
    }
};

}  // namespace tallowmir
