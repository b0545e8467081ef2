// Local save and load of GlobalVars, the launch bookkeeping, the log-out wipe and the rejoin save.
#include <string>

#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemTimeSource.h"
#include "platform/engine/TextEncoding.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/PreferenceStore.h"
#include "startup/Analytics.h"
#include "startup/GlobalVars.h"
#include "startup/LogAnalytics.h"

namespace tallowmir {

namespace {
using platform::engine::Log;
using platform::storage::CredentialStore;
using platform::storage::PreferenceStore;

// Written with each save. LoadGameData only asks whether the stored number is above 0, so it
// serves as the sign that preferences exist.
constexpr int kGameDataVersion = 9;
// 86400 seconds, the span within which later launches belong to the same window.
constexpr double kLaunchWindowSeconds = 24.0 * 60 * 60;

// The secrets the program keeps; the wipe removes them all.
constexpr const char* kFacebookAccessToken = "facebookAccessToken";
constexpr const char* kUserEmail = "userEmailLoggedIn";
constexpr const char* kUserPassword = "userPasswordLoggedIn";
// The guest account's only sign-in secret, kept with the others rather than in the preferences.
constexpr const char* kCustomPlayFabId = "customPlayFabID";

constexpr const char* kLastRoomName = "lastRoomName";

// One key per board row, "inGameBoard0" for the first. Saving, loading and resetting the board all
// build their keys here, so they cannot drift apart.
std::string boardRowKey(int row) { return "inGameBoard" + std::to_string(row); }

// Writes the 1 or 0 that getFlag expects.
void setFlag(PreferenceStore& store, const char* key, bool value) { store.setInt(key, value ? 1 : 0); }

// True exactly when the stored int is 1.
bool getFlag(const PreferenceStore& store, const char* key, bool defaultValue) {
    return store.getInt(key, defaultValue ? 1 : 0) == 1;
}

// Enum names are stored as UTF-16 text; readName turns them back into UTF-8 for the parse
// functions.
std::u16string storedName(std::string_view name) { return platform::engine::fromUtf8(name); }

std::string readName(const PreferenceStore& store, const char* key) {
    return platform::engine::toUtf8(store.getString(key));
}

// Both stores must be set, even for an operation that uses only one of them. On false the error is
// already logged, so callers just return or carry on with what is in memory.
bool storesAreSet(const char* operation) {
    if (GlobalVars::saveServices.preferences != nullptr && GlobalVars::saveServices.credentials != nullptr)
        return true;
    Log::error(std::string(operation) + ": no stores are set; nothing is read or written");
    return false;
}

// A clock set in saveServices takes precedence over the system time, which lets the launch window
// be driven from outside.
platform::engine::DateTime utcNow() {
    if (GlobalVars::saveServices.clock != nullptr)
        return GlobalVars::saveServices.clock->utcNow();
    // Built on the first call that needs it and then reused.
    static const platform::engine::SystemTimeSource system;
    return system.utcNow();
}

// Without an analytics service the event goes to LogAnalytics, so callers need no check of their
// own.
void sendAnalytics(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (GlobalVars::saveServices.analytics != nullptr) {
        GlobalVars::saveServices.analytics->customEvent(name, parameters);
        return;
    }
    LogAnalytics().customEvent(name, parameters);
}

// Copies every cell, empty ones included, so a character's index in the text is its column;
// loadGameBoard relies on that.
std::u16string rowText(const BoardLine& line) { return std::u16string(line.begin(), line.end()); }
}  // namespace

// Writes settings, statistics and sign-in state from the static members to the two stores. Without
// stores nothing changes, not even savesMade.
void GlobalVars::SaveGameData() {
    if (!storesAreSet("SaveGameData"))
        return;
    PreferenceStore& store = *saveServices.preferences;
    CredentialStore& secrets = *saveServices.credentials;
    {
        // The inner block bounds the batch's lifetime: it ends once the last preference is written
        // and before the reload flag is set.
        const platform::storage::PreferenceBatch batch(store);
        store.setInt("GameDataVersionNum", kGameDataVersion);
        store.setString("lastTimeGameLaunched24h", lastTimeGameLaunched24h);
        store.setInt("gameLaunched24hRefreshedTimes", gameLaunched24hRefreshedTimes);
        setFlag(store, "isGameRatedWithRateBox", isGameRatedWithRateBox);
        store.setInt("GameLaunchedNum", GameLaunchedNum());
        // Counted before it is written, so the stored number includes this save.
        ++savesMade;
        store.setInt("savesMade", savesMade);
        setFlag(store, "isFPScappedTo30", isFPScappedTo30);
        setFlag(store, "isSoundActivated", isSoundActivated);
        setFlag(store, "areInstructionsActived", areInstructionsActived);
        // Stored by name rather than by number, so a renumbered enum still reads old saves
        // correctly.
        store.setString("qualitySettings", storedName(nameOf(qualitySettings)));
        store.setString("antialiasingSettings", storedName(nameOf(antialiasingSettings)));
        store.setInt("screenScalePercentSelected", screenScalePercentSelected);
        setFlag(store, "isPrivacyAccepted", isPrivacyAccepted);
        // The placeholder and an empty name are not written, so they cannot replace a real name
        // already stored.
        if (playerName() != u"PlayerName" && !playerName().empty()) store.setString("playerName", playerName());
        // Written only once a language was chosen, because LoadGameData takes the mere presence of
        // this key as the sign of a choice.
        if (isLanguageChoosed)
            store.setString("languageChoosed", storedName(nameOf(languageChoosed)));
        store.setInt("newsVersionNumber", newsVersionNumber);
        setFlag(store, "isFacebookConnected", isFacebookConnected);
        setFlag(store, "isPlayFabConnected", isPlayFabConnected());
        // The secrets go to the credential store, which the preference batch does not cover.
        secrets.set(kFacebookAccessToken, facebookAccessToken);
        secrets.set(kUserEmail, userEmailLoggedIn);
        secrets.set(kUserPassword, userPasswordLoggedIn);
        secrets.set(kCustomPlayFabId, customPlayFabID.value_or(u""));
        store.setInt("rankIndex", rankIndex);
        store.setInt("rankStars", rankdStars);
        store.setInt("gamesPlayed", gamesPlayed);
        store.setInt("gamesWon", gamesWon);
        store.setInt("gamesLost", gamesLost);
        store.setInt("gamesDrawn", gamesDrwan);
        store.setInt("longestStreak", longestStreak);
        store.setInt("currentWinStreak", currentWinStreak());
        store.setInt("highestScore", highestScore);
        store.setInt("averageScore", averageScore);
        setFlag(store, "wasTutorialDone", wasTutorialDone);
        // The weekly claims are kept here too, so a claim the back end has paid survives a stop before its
        // cloud save; the cloud import never lowers them.
        store.setString("_dailyRewardsCollectedNum", _dailyRewardsCollectedNum);
        // An empty time removes the key, so at load the key's presence means that a time was
        // saved.
        if (!lastGameLaunchedServerTime.empty()) store.setString("lastGameLaunchedServerTime", lastGameLaunchedServerTime);
        else store.deleteKey("lastGameLaunchedServerTime");
    }
    // Makes the next LoadGameData read the stores again instead of returning at once.
    doWeNeedToMakeALoad = true;
}

// Runs in three steps: preferences, then secrets, then the launch bookkeeping, which needs the
// launch count and window start read in the first. Every path returns true, so the result does not
// tell whether anything was found.
bool GlobalVars::LoadGameData() {
    if (!doWeNeedToMakeALoad)
        return true;
    // A missing version number reads as 0; the members that preferences would fill then keep their
    // present values.
    if (storesAreSet("LoadGameData") && saveServices.preferences->getInt("GameDataVersionNum", 0) > 0) {
        const PreferenceStore& store = *saveServices.preferences;

        isGameRatedWithRateBox = getFlag(store, "isGameRatedWithRateBox", isGameRatedWithRateBox);
        setGameLaunchedNum(store.getInt("GameLaunchedNum", 0));
        savesMade = store.getInt("savesMade", savesMade);
        isFacebookConnected = getFlag(store, "isFacebookConnected", isFacebookConnected);
        setIsPlayFabConnected(getFlag(store, "isPlayFabConnected", isPlayFabConnected()));
        isSoundActivated = getFlag(store, "isSoundActivated", true);
        areInstructionsActived = getFlag(store, "areInstructionsActived", true);
        if (store.hasKey("qualitySettings")) {
            // A stored name that no longer parses leaves the present setting in place; the same
            // holds for antialiasing and language below.
            if (const auto mode = parseQualitySettingsModes(readName(store, "qualitySettings")))
                qualitySettings = *mode;
        }
        if (store.hasKey("antialiasingSettings")) {
            if (const auto mode = parseAntialiasingSettingsModes(readName(store, "antialiasingSettings")))
                antialiasingSettings = *mode;
        }
        newsVersionNumber = store.getInt("newsVersionNumber", newsVersionNumber);
        screenScalePercentSelected = store.getInt("screenScalePercentSelected", screenScalePercentSelected);
        if (store.hasKey("languageChoosed")) {
            isLanguageChoosed = true;
            if (const auto language = parseLanguagesAvailable(readName(store, "languageChoosed")))
                languageChoosed = *language;
        }
        isPrivacyAccepted = getFlag(store, "isPrivacyAccepted", isPrivacyAccepted);
        // A name, once made, is kept: without it the player would be someone new at every start.
        if (store.hasKey("playerName") && (playerName() == u"PlayerName" || playerName().empty()))
            setPlayerName(store.getString("playerName"));
        // A generated name is written straight away, so it survives a stop before the next
        // SaveGameData. The write goes through saveServices because store is const here.
        if (playerName() == u"PlayerName" || playerName().empty()) {
            setPlayerName(autoGeneratePlayerName());
            saveServices.preferences->setString("playerName", playerName());
        }
        isFPScappedTo30 = getFlag(store, "isFPScappedTo30", isFPScappedTo30);
        lastTimeGameLaunched24h = store.getString("lastTimeGameLaunched24h", lastTimeGameLaunched24h);
        platform::engine::DateTime windowStart;
        // The parsed time is used only as a check. Unreadable text is cleared, which makes the
        // launch step below open a new window.
        if (!tryStringToDateTimeParse(lastTimeGameLaunched24h, windowStart))
            lastTimeGameLaunched24h.clear();
        gameLaunched24hRefreshedTimes = store.getInt("gameLaunched24hRefreshedTimes", gameLaunched24hRefreshedTimes);
        // From here the counters fall back to 0 when their key is missing, whereas most settings
        // above keep their present value.
        rankIndex = store.getInt("rankIndex", 0);
        rankdStars = store.getInt("rankStars", 0);
        gamesPlayed = store.getInt("gamesPlayed", 0);
        gamesWon = store.getInt("gamesWon", 0);
        gamesLost = store.getInt("gamesLost", 0);
        gamesDrwan = store.getInt("gamesDrawn", 0);
        longestStreak = store.getInt("longestStreak", 0);
        setCurrentWinStreak(store.getInt("currentWinStreak", 0));
        highestScore = store.getInt("highestScore", 0);
        averageScore = store.getInt("averageScore", 0);
        wasTutorialDone = getFlag(store, "wasTutorialDone", false);
        // Taken over in its scrambled form; it is decoded only when dailyRewardsCollectedNum is
        // called.
        if (store.hasKey("_dailyRewardsCollectedNum")) _dailyRewardsCollectedNum = store.getString("_dailyRewardsCollectedNum");
        if (store.hasKey("lastGameLaunchedServerTime")) {
            platform::engine::DateTime claimed;
            const std::u16string stored = store.getString("lastGameLaunchedServerTime");
            // The member keeps the stored text itself, and only if it reads as a date; otherwise
            // it becomes empty, and the next save deletes the key.
            lastGameLaunchedServerTime = tryStringToDateTimeParse(stored, claimed) ? stored : std::u16string();
        }
    }
    // The secrets have their own file: read them even when the preferences were lost, so that the
    // next save does not overwrite the sign-in credentials and the guest id with empty texts.
    if (saveServices.credentials != nullptr) {
        const CredentialStore& secrets = *saveServices.credentials;
        // The present value is the fallback, so a secret that is not stored does not blank the
        // member.
        facebookAccessToken = secrets.get(kFacebookAccessToken, facebookAccessToken);
        userEmailLoggedIn = secrets.get(kUserEmail, userEmailLoggedIn);
        userPasswordLoggedIn = secrets.get(kUserPassword, userPasswordLoggedIn);
        // The test keeps an absent id distinct from a stored empty one.
        if (secrets.has(kCustomPlayFabId))
            customPlayFabID = secrets.get(kCustomPlayFabId);
    }

    // Reloads happen after each save, so isAnalyticsSent keeps them from counting another launch
    // or sending the event again.
    if (!isAnalyticsSent) {
        setGameLaunchedNum(GameLaunchedNum() + 1);
        const platform::engine::DateTime now = utcNow();
        platform::engine::DateTime windowStart;
        // With a window start at 10:00, a launch at 09:00 the next day is 82800 seconds later and
        // stays in the window; one at 11:00 is 90000 seconds later and opens a new one.
        const bool windowOpen = !lastTimeGameLaunched24h.empty() &&
                                tryStringToDateTimeParse(lastTimeGameLaunched24h, windowStart) &&
                                now.secondsSince(windowStart) <= kLaunchWindowSeconds;
        if (!windowOpen) {
            // The new start and the raised count are in memory only until the next SaveGameData.
            lastTimeGameLaunched24h = DateTimeParseToString(now);
            ++gameLaunched24hRefreshedTimes;
        }
        sendAnalytics("gameStarted", {{"isPrivacyAccepted", isPrivacyAccepted}});
        isAnalyticsSent = true;
    }
    // Further calls return at once until a save or a wipe sets the flag again.
    doWeNeedToMakeALoad = false;
    return true;
}

// Empties the stores first, then resets the singletons and the static members, and finally saves
// the reset state. Saving before the members are reset would write the old account back.
void GlobalVars::DeleteAllGameData() {
    if (storesAreSet("DeleteAllGameData")) {
        saveServices.preferences->deleteAll();
        // Every secret goes, including those other sign-in paths keep ("credsEmail").
        saveServices.credentials->removeAll();
    }
    // These resets and the log-out run before the members are cleared, so whatever they leave in
    // the members below is overwritten.
    if (HeroVisualData::Instance != nullptr)
        HeroVisualData::Instance->resetToOriginalState();
    if (BoardUIVisualData::Instance != nullptr)
        BoardUIVisualData::Instance->resetToOriginalState();
    if (RankController::instance != nullptr)
        RankController::instance->resetToOriginalState();
    if (PlayFabManager::Instance != nullptr)
        PlayFabManager::Instance->LogOutPlayfab();

    // SaveGameData sets this too, but returns early without stores; set here, it holds in that
    // case as well.
    doWeNeedToMakeALoad = true;
    // SaveGameData does not write an empty name, so the next LoadGameData finds none stored and
    // generates a new one.
    setPlayerName(u"");
    lastTimeGameLaunched24h.clear();
    gameLaunched24hRefreshedTimes = 0;
    isGameRatedWithRateBox = false;
    _GameLaunchedNum = 0;
    wasTutorialDone = false;
    savesMade = 0;
    isPrivacyAccepted = false;
    lastGameLaunchedServerTime.clear();
    newsVersionNumber = 0;
    // Goes through the setter because the member must hold a scrambled 0, not plain text.
    setDailyRewardsCollectedNum(0);
    playerCountryCode = u"";
    isFacebookConnected = false;
    setIsPlayFabConnected(false);
    facebookAccessToken.clear();
    userEmailLoggedIn.clear();
    userPasswordLoggedIn.clear();
    customPlayFabID = u"";
    playerNameChangedTimes = kScrambledZero;
    rankIndex = 0;
    rankdStars = 0;
    gamesPlayed = 0;
    gamesWon = 0;
    gamesLost = 0;
    gamesDrwan = 0;
    longestStreak = 0;
    setCurrentWinStreak(0);
    highestScore = 0;
    averageScore = 0;
    // Only the flag is cleared; languageChoosed keeps its value but is not saved until a language
    // is chosen again.
    isLanguageChoosed = false;
    setHeadAttachablesOwned(u"");
    faceAttachablesOwned.clear();
    upperClothesAttachablesOwned.clear();
    bottomClothesAttachablesOwned.clear();
    itemsEquipped.clear();
    fontsOwned.clear();
    gridsOwned.clear();
    tablesOwned.clear();
    uiItemsEquiped.clear();
    isCustomizeHeroOpened = false;
    // Writes the reset values with the version number, so the next load reads these instead of
    // skipping the preferences.
    SaveGameData();
}

// The name is kept in memory first, so the rejoin check still works in this run when no stores are
// set.
void GlobalVars::gameFoundSave(const std::u16string& gameRoom) {
    lastRoomName = gameRoom;
    if (storesAreSet("gameFoundSave"))
        saveServices.preferences->setString(kLastRoomName, gameRoom);
}

// Rereads the store into lastRoomName; without stores it answers from memory. An empty name counts
// as none, which is what resetInGameSaves writes.
bool GlobalVars::isGameRoomSaved() {
    if (storesAreSet("isGameRoomSaved"))
        lastRoomName = saveServices.preferences->getString(kLastRoomName, u"");
    return lastRoomName.has_value() && !lastRoomName->empty();
}

// Reads memory only, so after a fresh start isGameRoomSaved must be called first to fetch the
// stored name.
std::u16string GlobalVars::loadLastRoomSaved() { return lastRoomName.value_or(u""); }

// Rewrites just the row of the character placed; the other rows keep what was stored before. A
// position with x = 2 writes only "inGameBoard2".
void GlobalVars::saveInGame(const BoardCells& board, const CharPos& lastCharPlaced) {
    // Truncated towards zero: (-1, 5) are rows 0 to 4; the test also keeps NaN out of the cast.
    const float x = lastCharPlaced.position.x;
    // The range is tested first, so a position off the board returns without logging missing
    // stores.
    if (!(x > -1.0f && x < static_cast<float>(kBoardSize)) || !storesAreSet("saveInGame"))
        return;
    const int row = static_cast<int>(x);
    saveServices.preferences->setString(boardRowKey(row), rowText(board[row]));
}

// Writes all rows in one batch, for when the whole board has to be stored.
void GlobalVars::saveInGame(const BoardCells& board) {
    if (!storesAreSet("saveInGame"))
        return;
    const platform::storage::PreferenceBatch batch(*saveServices.preferences);
    for (int row = 0; row < kBoardSize; ++row)
        saveServices.preferences->setString(boardRowKey(row), rowText(board[row]));
}

// A missing or short row leaves its remaining cells zero, and characters beyond the board's width
// are ignored, so the result always has the full shape.
BoardCells GlobalVars::loadGameBoard() {
    BoardCells board{};
    if (!storesAreSet("loadGameBoard"))
        return board;
    for (int row = 0; row < kBoardSize; ++row) {
        const std::u16string text = saveServices.preferences->getString(boardRowKey(row), u"");
        for (int column = 0; column < kBoardSize && column < static_cast<int>(text.size()); ++column)
            board[row][column] = text[column];
    }
    return board;
}

// Blanks the room name and all rows in the store. lastRoomName in memory stays until
// isGameRoomSaved reads the store again.
void GlobalVars::resetInGameSaves() {
    if (!storesAreSet("resetInGameSaves"))
        return;
    PreferenceStore& store = *saveServices.preferences;
    const platform::storage::PreferenceBatch batch(store);
    store.setString(kLastRoomName, u"");
    for (int row = 0; row < kBoardSize; ++row)
        store.setString(boardRowKey(row), u"");
}

}  // namespace tallowmir
