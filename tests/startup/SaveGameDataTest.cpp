/*
 * Checks how the static GlobalVars state is saved, loaded and wiped over the real preference and
 * credential stores. A typical test fills the fields, saves, calls restart() to drop the in-memory
 * state and reopen the same files, then loads and compares. Other tests write to the stores
 * directly to stage odd or old saves. Two rules shape the order of calls: a preference store
 * without "GameDataVersionNum" is not read, and after a load the store is not read again until
 * another save. Launch counting happens once per run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "backend/PlayFabManager.h"
#include "platform/engine/TextEncoding.h"
#include "tests/startup/SavedStateFixture.h"
#include "tests/storage/StorageTestFiles.h"
#include "tests/support/LogCapture.h"

namespace tallowmir {
namespace {

using platform::engine::DateTime;
using platform::engine::toUtf8;

// Each overload turns one field type into a std::string, so a single table can list fields of
// mixed type and a failed row prints readable values.
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
std::string text(const std::u16string& value) { return toUtf8(value); }
std::string text(const std::optional<std::u16string>& value) { return value ? toUtf8(*value) : "<none>"; }
std::string text(QualitySettingsModes value) { return std::string(nameOf(value)); }
std::string text(AntialiasingSettingsModes value) { return std::string(nameOf(value)); }
std::string text(LanguagesAvailable value) { return std::string(nameOf(value)); }

const std::u16string kPassword = u"pa55-Тайна-word";
const std::u16string kToken = u"EAAB-facebook-token-8812";
const std::u16string kGuestId = u"638759123456789012O8pI00Qr-wJMf";

// The main save's keys, in the order they are written.
const std::vector<std::string> kMainSaveKeys = {
    "GameDataVersionNum", "lastTimeGameLaunched24h", "gameLaunched24hRefreshedTimes", "isGameRatedWithRateBox",
    "GameLaunchedNum", "savesMade", "isFPScappedTo30", "isSoundActivated", "areInstructionsActived",
    "qualitySettings", "antialiasingSettings", "screenScalePercentSelected", "isPrivacyAccepted",
    "playerName", "languageChoosed", "newsVersionNumber", "isFacebookConnected", "isPlayFabConnected", "rankIndex",
    "rankStars", "gamesPlayed", "gamesWon", "gamesLost", "gamesDrawn", "longestStreak", "currentWinStreak",
    "highestScore", "averageScore", "wasTutorialDone", "_dailyRewardsCollectedNum"};

// The stores' keys() results are compared as ordered lists, while kMainSaveKeys is in write order.
// Sorting goes by byte value: "GameDataVersionNum" comes before "_dailyRewardsCollectedNum", and
// that before "areInstructionsActived", as 'G' is 0x47, '_' 0x5F and 'a' 0x61.
std::vector<std::string> sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> without(std::vector<std::string> keys, const std::string& key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    return keys;
}

// Fills memory only; nothing reaches a store until SaveGameData(). Sound and instructions are off
// because a missing key would turn them on, so a value that failed to load shows up. The longest
// streak 6 is above the current 3, so the streak rule leaves both as set.
void setProgress() {
    GlobalVars::isPrivacyAccepted = true;
    GlobalVars::isLanguageChoosed = true;
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::isSoundActivated = false;
    GlobalVars::areInstructionsActived = false;
    GlobalVars::isFPScappedTo30 = true;
    GlobalVars::qualitySettings = QualitySettingsModes::Medium;
    GlobalVars::antialiasingSettings = AntialiasingSettingsModes::X4;
    GlobalVars::screenScalePercentSelected = 85;
    GlobalVars::newsVersionNumber = 12;
    GlobalVars::isGameRatedWithRateBox = true;
    GlobalVars::isFacebookConnected = true;
    GlobalVars::setIsPlayFabConnected(true);
    GlobalVars::facebookAccessToken = kToken;
    GlobalVars::userEmailLoggedIn = u"анна@example.bg";
    GlobalVars::userPasswordLoggedIn = kPassword;
    GlobalVars::customPlayFabID = kGuestId;
    GlobalVars::setPlayerName(u"Анна");
    GlobalVars::rankIndex = 4;
    GlobalVars::rankdStars = 2;
    GlobalVars::gamesPlayed = 30;
    GlobalVars::gamesWon = 17;
    GlobalVars::gamesLost = 11;
    GlobalVars::gamesDrwan = 2;
    GlobalVars::longestStreak = 6;
    GlobalVars::setCurrentWinStreak(3);
    GlobalVars::highestScore = 88;
    GlobalVars::averageScore = 41;
    GlobalVars::wasTutorialDone = true;
    GlobalVars::allScore = 1234;
    GlobalVars::fullGamesPlayed = 27;
    GlobalVars::goldCoins = 950;
    GlobalVars::fontsOwned = u"cosmetic";
}

class SaveGameDataTest : public SavedStateFixture {};

TEST_F(SaveGameDataTest, RestartBringsBackWhatWasSaved) {
    GlobalVars::LoadGameData();  // the first launch: window opened now, launch 1
    setProgress();
    GlobalVars::SaveGameData();
    // Kept for the check after the restart: the test clock does not move, so the window must come
    // back unchanged with its refresh count still 1.
    const std::u16string windowOpened = GlobalVars::lastTimeGameLaunched24h;

    // What the store holds, in its stored forms.
    struct Stored { const char* key; int asInt; const char16_t* asText; };
    const Stored stored[] = {
        {"GameDataVersionNum", 9, nullptr},      {"savesMade", 1, nullptr},
        {"isSoundActivated", 0, nullptr},        {"isPrivacyAccepted", 1, nullptr},
        {"gamesDrawn", 2, nullptr},              {"rankStars", 2, nullptr},
        {"qualitySettings", 0, u"Medium"},       {"antialiasingSettings", 0, u"X4"},
        {"languageChoosed", 0, u"Bulgarian"},
    };
    // A row with asText is checked as a string, the others as ints; flags are stored as 0 or 1 and
    // enumerations by name. The fallbacks "<missing>" and -99 match no expected value, so an
    // absent key cannot pass as a stored 0.
    for (const Stored& s : stored) {
        if (s.asText != nullptr)
            EXPECT_EQ(preferences().getString(s.key, u"<missing>"), s.asText) << s.key;
        else
            EXPECT_EQ(preferences().getInt(s.key, -99), s.asInt) << s.key;
    }
    EXPECT_EQ(preferences().keys(), sorted(kMainSaveKeys)) << "no secret, no run-only value in the preferences";
    EXPECT_EQ(credentials().keys(), (std::vector<std::string>{"customPlayFabID", "facebookAccessToken",
                                                              "userEmailLoggedIn", "userPasswordLoggedIn"}));

    // From here a saved value can only come from the files, since restart() resets the static
    // state and opens new store objects on the same folder.
    restart();
    GlobalVars::LoadGameData();
    struct Row { const char* field; std::string actual; std::string expected; };
    const Row rows[] = {
        {"isPrivacyAccepted", text(GlobalVars::isPrivacyAccepted), "true"},
        {"isLanguageChoosed", text(GlobalVars::isLanguageChoosed), "true"},
        {"languageChoosed", text(GlobalVars::languageChoosed), "Bulgarian"},
        {"isSoundActivated", text(GlobalVars::isSoundActivated), "false"},
        {"areInstructionsActived", text(GlobalVars::areInstructionsActived), "false"},
        {"isFPScappedTo30", text(GlobalVars::isFPScappedTo30), "true"},
        {"qualitySettings", text(GlobalVars::qualitySettings), "Medium"},
        {"antialiasingSettings", text(GlobalVars::antialiasingSettings), "X4"},
        {"screenScalePercentSelected", text(GlobalVars::screenScalePercentSelected), "85"},
        {"newsVersionNumber", text(GlobalVars::newsVersionNumber), "12"},
        {"isGameRatedWithRateBox", text(GlobalVars::isGameRatedWithRateBox), "true"},
        {"isFacebookConnected", text(GlobalVars::isFacebookConnected), "true"},
        {"isPlayFabConnected", text(GlobalVars::isPlayFabConnected()), "true"},
        {"facebookAccessToken", text(GlobalVars::facebookAccessToken), text(kToken)},
        {"userEmailLoggedIn", text(GlobalVars::userEmailLoggedIn), "анна@example.bg"},
        {"userPasswordLoggedIn", text(GlobalVars::userPasswordLoggedIn), text(kPassword)},
        {"customPlayFabID", text(GlobalVars::customPlayFabID), text(kGuestId)},
        {"rankIndex", text(GlobalVars::rankIndex), "4"},
        {"rankdStars", text(GlobalVars::rankdStars), "2"},
        {"gamesPlayed", text(GlobalVars::gamesPlayed), "30"},
        {"gamesWon", text(GlobalVars::gamesWon), "17"},
        {"gamesLost", text(GlobalVars::gamesLost), "11"},
        {"gamesDrwan", text(GlobalVars::gamesDrwan), "2"},
        {"longestStreak", text(GlobalVars::longestStreak), "6"},
        {"currentWinStreak", text(GlobalVars::currentWinStreak()), "3"},
        {"highestScore", text(GlobalVars::highestScore), "88"},
        {"averageScore", text(GlobalVars::averageScore), "41"},
        {"wasTutorialDone", text(GlobalVars::wasTutorialDone), "true"},
        {"savesMade", text(GlobalVars::savesMade), "1"},
        {"GameLaunchedNum: saved 1, this launch adds 1", text(GlobalVars::GameLaunchedNum()), "2"},
        {"the window is still open", text(GlobalVars::lastTimeGameLaunched24h), text(windowOpened)},
        {"gameLaunched24hRefreshedTimes", text(GlobalVars::gameLaunched24hRefreshedTimes), "1"},
        // Not in the local save: back at their start-of-run values.
        {"allScore", text(GlobalVars::allScore), "0"},
        {"fullGamesPlayed", text(GlobalVars::fullGamesPlayed), "0"},
        {"goldCoins", text(GlobalVars::goldCoins), "0"},
        {"fontsOwned", text(GlobalVars::fontsOwned), ""},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.field;
    EXPECT_EQ(text(GlobalVars::playerName()), "Анна");
}

// The first run saves while the name is still the placeholder. The second start makes up a name,
// and the loop then restarts three times without SaveGameData(); the name stays the same only if
// loading itself puts it in the store.
TEST_F(SaveGameDataTest, AGeneratedNameIsMadeOnceAndKeptAtEveryStart) {
    GlobalVars::LoadGameData();
    GlobalVars::SaveGameData();  // a save without a name of the player's own
    EXPECT_FALSE(preferences().hasKey("playerName")) << "the placeholder is not kept";
    restart();
    GlobalVars::LoadGameData();
    const std::u16string made = GlobalVars::playerName();
    // The placeholder also starts with "Player", so the prefix alone would not prove that a name
    // was generated.
    ASSERT_TRUE(std::u16string_view(made).starts_with(u"Player") && made != u"PlayerName") << text(made);
    for (int start = 0; start < 3; ++start) {
        restart();  // no save in between
        GlobalVars::LoadGameData();
        EXPECT_EQ(text(GlobalVars::playerName()), text(made)) << "start " << start;
    }
}

TEST_F(SaveGameDataTest, NoSecretReachesThePreferenceFile) {
    setProgress();
    GlobalVars::SaveGameData();
    // The files are read after the stores have been destroyed, so the search sees what they leave
    // on disk once closed. The sealed file has to hold these values and still must not show them
    // as plain UTF-8 text.
    stores.reset();
    GlobalVars::saveServices = {};
    const std::string preferenceBytes =
        tests::readBytes(folder / platform::storage::SqlitePreferenceStore::kFileName);
    const std::string sealedBytes = tests::readBytes(folder / platform::storage::SodiumCredentialStore::kSealedFileName);
    for (const std::u16string& secret : {kPassword, kToken, kGuestId, std::u16string(u"анна@example.bg")}) {
        EXPECT_EQ(preferenceBytes.find(toUtf8(secret)), std::string::npos) << toUtf8(secret);
        EXPECT_EQ(sealedBytes.find(toUtf8(secret)), std::string::npos) << toUtf8(secret);
    }
    openStores();
}

TEST_F(SaveGameDataTest, MissingAndOddKeysTakeTheirDefaults) {
    struct Case {
        const char* what;
        std::function<void(platform::storage::PreferenceStore&)> store;  // besides "GameDataVersionNum" 9
        std::function<void()> before;                                    // the state before the load
        std::function<void()> expect;
    };
    // The outcome for a missing key differs by field: a sound or hint flag becomes true, a
    // statistic becomes 0, and the privacy flag, news number and quality setting leave memory as
    // it was. A present flag is compared with 1, so a stored -1 turns sound off although a missing
    // key turns it on.
    const Case cases[] = {
        {"missing keys: sound and hints default to on, present-value keys keep memory",
         [](auto&) {},
         [] {
             GlobalVars::isSoundActivated = false;
             GlobalVars::areInstructionsActived = false;
             GlobalVars::isPrivacyAccepted = true;
             GlobalVars::newsVersionNumber = 5;
             GlobalVars::gamesWon = 9;
             GlobalVars::qualitySettings = QualitySettingsModes::Low;
         },
         [] {
             EXPECT_TRUE(GlobalVars::isSoundActivated);
             EXPECT_TRUE(GlobalVars::areInstructionsActived);
             EXPECT_TRUE(GlobalVars::isPrivacyAccepted);
             EXPECT_EQ(GlobalVars::newsVersionNumber, 5);
             EXPECT_EQ(GlobalVars::gamesWon, 0) << "statistics default to 0";
             EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::Low);
             EXPECT_FALSE(GlobalVars::isLanguageChoosed);
         }},
        {"a flag is true only for the int 1",
         [](auto& s) { s.setInt("isPrivacyAccepted", 2); s.setInt("isSoundActivated", -1); },
         [] { GlobalVars::isPrivacyAccepted = true; },
         [] {
             EXPECT_FALSE(GlobalVars::isPrivacyAccepted);
             EXPECT_FALSE(GlobalVars::isSoundActivated);
         }},
        {"enumeration names are exact and case-sensitive",
         [](auto& s) {
             // No name matches "bulgarian", so the language ends up as English, yet the presence
             // of the key sets isLanguageChoosed. In the same way "x8" leaves the X2 set before
             // the load, while the exact "High" is taken.
             s.setString("languageChoosed", u"bulgarian");
             s.setString("qualitySettings", u"High");
             s.setString("antialiasingSettings", u"x8");
         },
         [] { GlobalVars::antialiasingSettings = AntialiasingSettingsModes::X2; },
         [] {
             EXPECT_TRUE(GlobalVars::isLanguageChoosed) << "the key alone marks the language chosen";
             EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::English);
             EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::High);
             EXPECT_EQ(GlobalVars::antialiasingSettings, AntialiasingSettingsModes::X2);
         }},
        {"an invalid window text becomes \"\" and the window renews at once",
         [](auto& s) {
             // The stored form has a two-digit day and month in that order, then a twelve-hour
             // time with seconds: the test clock's 14:07:09 on 5 March 2025 reads "05/03/2025
             // 02:07:09 PM". The text here does not fit that form, so the window starts at the
             // present time and the count goes from 4 to 5.
             s.setString("lastTimeGameLaunched24h", u"5/3/2025 14:07");
             s.setInt("gameLaunched24hRefreshedTimes", 4);
         },
         [] {},
         [] {
             EXPECT_EQ(GlobalVars::lastTimeGameLaunched24h, u"05/03/2025 02:07:09 PM");
             EXPECT_EQ(GlobalVars::gameLaunched24hRefreshedTimes, 5);
         }},
        {"the streak rule raises a lower longest streak",
         [](auto& s) { s.setInt("longestStreak", 2); s.setInt("currentWinStreak", 7); },
         [] {},
         [] {
             EXPECT_EQ(GlobalVars::currentWinStreak(), 7);
             EXPECT_EQ(GlobalVars::longestStreak, 7);
         }},
        {"a stored launch count below the present one is ignored",
         [](auto& s) { s.setInt("GameLaunchedNum", 3); },
         [] { GlobalVars::setGameLaunchedNum(10); },
         [] { EXPECT_EQ(GlobalVars::GameLaunchedNum(), 11); }},
    };
    // restart() keeps the files, so deleteAll() has to remove what the previous case stored, and
    // the version key must go back in or the load would skip the store. before() runs after the
    // restart because that resets the static fields. In the last case memory holds 10, the stored
    // 3 is passed over and this launch adds one, which gives 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        preferences().deleteAll();
        preferences().setInt("GameDataVersionNum", 9);
        c.store(preferences());
        c.before();
        GlobalVars::LoadGameData();
        c.expect();
    }
}

// The launch bookkeeping runs even when there is no save to read: the count goes from 0 to 1, the
// 24-hour window opens at the clock's time and one event is sent. The load still returns true.
TEST_F(SaveGameDataTest, FreshInstallReadsNothingAndCountsTheFirstLaunch) {
    preferences().setInt("gamesWon", 40);  // without "GameDataVersionNum" the store is not read
    ASSERT_TRUE(GlobalVars::LoadGameData());
    EXPECT_EQ(GlobalVars::gamesWon, 0);
    EXPECT_EQ(GlobalVars::playerName(), u"PlayerName");
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), 1);
    EXPECT_EQ(GlobalVars::gameLaunched24hRefreshedTimes, 1);
    EXPECT_EQ(GlobalVars::lastTimeGameLaunched24h, u"05/03/2025 02:07:09 PM");
    EXPECT_EQ(analytics.events, std::vector<std::string>{"gameStarted isPrivacyAccepted=false"});
    EXPECT_FALSE(preferences().hasKey("GameLaunchedNum")) << "the bookkeeping itself writes nothing";
}

TEST_F(SaveGameDataTest, LaunchWindowRenewsOnlyAfterMoreThan24Hours) {
    struct Case { const char* what; double secondsLater; bool renews; };
    const Case cases[] = {
        {"23:59 later", 23 * 3600 + 59 * 60, false},
        {"exactly 24:00 later", 24 * 3600, false},
        {"24:00:01 later", 24 * 3600 + 1, true},
        {"a week later", 7 * 24 * 3600, true},
    };
    // The window opens at 23:30, so 23:59 later is 23:29 on the next day: a new calendar date that
    // must not renew it. Only elapsed time counts, and exactly 24 hours is still inside the
    // window.
    const DateTime opened{2025, 3, 5, 23, 30, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Earlier cases leave their keys in the files, so the values that the checks depend on are
        // written again here.
        preferences().setInt("GameDataVersionNum", 9);
        preferences().setString("lastTimeGameLaunched24h", GlobalVars::DateTimeParseToString(opened));
        preferences().setInt("gameLaunched24hRefreshedTimes", 3);
        preferences().setInt("GameLaunchedNum", 12);
        preferences().setInt("isPrivacyAccepted", 1);
        clock.setUtcNow(opened.addSeconds(c.secondsLater));

        GlobalVars::LoadGameData();
        // A launch adds one to the count, 12 to 13, whether or not the window renews. A renewal
        // moves the window's start to the present time and the refresh count from 3 to 4;
        // otherwise both stay as stored.
        EXPECT_EQ(GlobalVars::GameLaunchedNum(), 13);
        EXPECT_EQ(GlobalVars::gameLaunched24hRefreshedTimes, c.renews ? 4 : 3);
        EXPECT_EQ(GlobalVars::lastTimeGameLaunched24h,
                  GlobalVars::DateTimeParseToString(c.renews ? clock.utcNow() : opened));
        EXPECT_EQ(analytics.events, std::vector<std::string>{"gameStarted isPrivacyAccepted=true"});

        // Later loads of the same run read the store again after a save, but count nothing.
        GlobalVars::SaveGameData();
        // Three more days would renew the window in a new run. The save above lets the next load
        // read the store, so unchanged counts show that the bookkeeping is held back on its own
        // and not merely skipped along with the read.
        clock.setUtcNow(opened.addSeconds(c.secondsLater + 3 * 24 * 3600));
        GlobalVars::LoadGameData();
        EXPECT_EQ(GlobalVars::GameLaunchedNum(), 13);
        EXPECT_EQ(GlobalVars::gameLaunched24hRefreshedTimes, c.renews ? 4 : 3);
        EXPECT_EQ(analytics.events.size(), 1u) << "one analytics event per run";
    }
}

TEST_F(SaveGameDataTest, StoreIsReadAtMostOnceBetweenSaves) {
    GlobalVars::SaveGameData();
    GlobalVars::SaveGameData();
    EXPECT_EQ(preferences().getInt("savesMade"), 2) << "every save counts";
    GlobalVars::LoadGameData();
    // This writes past SaveGameData(), so the second load does not read and the 50 stays unseen.
    // The next save puts the 0 from memory over it and allows one more read, which then finds the
    // 51.
    preferences().setInt("gamesWon", 50);
    GlobalVars::LoadGameData();
    EXPECT_EQ(GlobalVars::gamesWon, 0) << "no save since the last load";
    GlobalVars::SaveGameData();  // writes gamesWon 0 again
    preferences().setInt("gamesWon", 51);
    GlobalVars::LoadGameData();
    EXPECT_EQ(GlobalVars::gamesWon, 51);
}

// A save writes customPlayFabID from memory. The load in the second run must therefore fill the
// field, although no sign-in has used it yet; otherwise the unrelated save would replace the
// stored id and the third run would not find it.
TEST_F(SaveGameDataTest, GuestIdSurvivesASaveBeforeTheNextSignIn) {
    GlobalVars::customPlayFabID = kGuestId;
    GlobalVars::SaveGameData();

    restart();
    GlobalVars::LoadGameData();
    GlobalVars::isSoundActivated = false;  // an unrelated change, saved before any sign-in
    GlobalVars::SaveGameData();

    restart();
    EXPECT_EQ(credentials().get("customPlayFabID"), kGuestId);
    GlobalVars::LoadGameData();
    EXPECT_EQ(GlobalVars::customPlayFabID, kGuestId);
    EXPECT_FALSE(preferences().hasKey("customPlayFabID"));
}

TEST_F(SaveGameDataTest, WipeLeavesTheResetStateAndKeepsRunValues) {
    PlayFabManager manager;
    manager.loggedIn_PlayFab = true;
    manager.isLoggedAnonymous = true;
    // The wipe reaches the sign-in state through this static pointer. It points at a local object,
    // so it has to be cleared before the test ends.
    PlayFabManager::Instance = &manager;

    GlobalVars::LoadGameData();
    setProgress();
    GlobalVars::setGameLaunchedNum(20);
    GlobalVars::lastGameLaunchedServerTime = u"01/03/2025 10:00:00 AM";
    GlobalVars::setDailyRewardsCollectedNum(6);
    GlobalVars::playerNameChangedTimes = u"scrambled-9";
    GlobalVars::playerCountryCode = u"BG";
    GlobalVars::itemsEquipped = u"head=x";
    GlobalVars::setHeadAttachablesOwned(u"owned");
    GlobalVars::isCustomizeHeroOpened = true;
    GlobalVars::startTutorial = true;
    GlobalVars::timerChosen = 3;
    GlobalVars::SaveGameData();
    // These two entries lie outside the main save: the room among the preferences and "credsEmail"
    // among the credentials. Both must vanish, so deleting just the keys that SaveGameData()
    // writes would not be enough.
    GlobalVars::gameFoundSave(u"room-7");
    credentials().set("credsEmail", u"a@b.c " + kPassword);

    GlobalVars::DeleteAllGameData();
    PlayFabManager::Instance = nullptr;

    // The wipe ends with a save of the reset state, which is why the main keys exist again and
    // savesMade is 1: the count went back to 0 and this save added one.
    EXPECT_EQ(preferences().keys(), sorted(without(kMainSaveKeys, "languageChoosed")))
        << "the rejoin save goes, and no language key is written";
    EXPECT_EQ(preferences().getInt("GameDataVersionNum"), 9);
    EXPECT_EQ(preferences().getInt("savesMade"), 1);
    EXPECT_EQ(preferences().getInt("isPrivacyAccepted", -1), 0);
    EXPECT_EQ(preferences().getInt("GameLaunchedNum", -1), 0) << "the wipe lowers the count directly";
    EXPECT_EQ(credentials().keys(), (std::vector<std::string>{"customPlayFabID", "facebookAccessToken",
                                                              "userEmailLoggedIn", "userPasswordLoggedIn"}))
        << "every secret is deleted, the other sign-in's \"credsEmail\" too";
    for (const std::string& key : credentials().keys()) EXPECT_EQ(credentials().get(key, u"?"), u"") << key;

    struct Row { const char* field; std::string actual; std::string expected; };
    // isLanguageChoosed falls to false while languageChoosed keeps Bulgarian in the table below:
    // the choice is open again, but the last language stays in memory. doWeNeedToMakeALoad is true
    // because the closing save lets the next load read the store.
    const Row reset[] = {
        {"isPrivacyAccepted", text(GlobalVars::isPrivacyAccepted), "false"},
        {"isLanguageChoosed", text(GlobalVars::isLanguageChoosed), "false"},
        {"wasTutorialDone", text(GlobalVars::wasTutorialDone), "false"},
        {"GameLaunchedNum", text(GlobalVars::GameLaunchedNum()), "0"},
        {"lastTimeGameLaunched24h", text(GlobalVars::lastTimeGameLaunched24h), ""},
        {"gameLaunched24hRefreshedTimes", text(GlobalVars::gameLaunched24hRefreshedTimes), "0"},
        {"lastGameLaunchedServerTime", text(GlobalVars::lastGameLaunchedServerTime), ""},
        {"dailyRewardsCollectedNum", text(GlobalVars::dailyRewardsCollectedNum()), "0"},
        {"playerNameChangedTimes", text(GlobalVars::playerNameChangedTimes), text(std::u16string(GlobalVars::kScrambledZero))},
        {"playerCountryCode", text(GlobalVars::playerCountryCode), ""},
        {"customPlayFabID", text(GlobalVars::customPlayFabID), ""},
        {"userPasswordLoggedIn", text(GlobalVars::userPasswordLoggedIn), ""},
        {"isPlayFabConnected", text(GlobalVars::isPlayFabConnected()), "false"},
        {"gamesWon", text(GlobalVars::gamesWon), "0"},
        {"currentWinStreak", text(GlobalVars::currentWinStreak()), "0"},
        {"longestStreak", text(GlobalVars::longestStreak), "0"},
        {"headAttachablesOwned", text(GlobalVars::headAttachablesOwned()), ""},
        {"itemsEquipped", text(GlobalVars::itemsEquipped), ""},
        {"fontsOwned", text(GlobalVars::fontsOwned), ""},
        {"isCustomizeHeroOpened", text(GlobalVars::isCustomizeHeroOpened), "false"},
        {"savesMade", text(GlobalVars::savesMade), "1"},
        {"doWeNeedToMakeALoad", text(GlobalVars::doWeNeedToMakeALoad), "true"},
    };
    for (const Row& row : reset) EXPECT_EQ(row.actual, row.expected) << row.field;
    const Row kept[] = {
        {"allScore", text(GlobalVars::allScore), "1234"},
        {"fullGamesPlayed", text(GlobalVars::fullGamesPlayed), "27"},
        {"goldCoins", text(GlobalVars::goldCoins), "950"},
        {"languageChoosed", text(GlobalVars::languageChoosed), "Bulgarian"},
        {"qualitySettings", text(GlobalVars::qualitySettings), "Medium"},
        {"isSoundActivated", text(GlobalVars::isSoundActivated), "false"},
        {"timerChosen", text(GlobalVars::timerChosen), "3"},
        {"startTutorial", text(GlobalVars::startTutorial), "true"},
    };
    for (const Row& row : kept) EXPECT_EQ(row.actual, row.expected) << row.field;
    // Only the prefix is checked, so the placeholder and a generated name both pass; the old name
    // does not.
    EXPECT_NE(GlobalVars::playerName(), u"Анна");
    EXPECT_TRUE(std::u16string_view(GlobalVars::playerName()).starts_with(u"Player"));
    EXPECT_FALSE(manager.loggedIn_PlayFab);
    EXPECT_TRUE(manager.showLogin);

    // Clearing the recorded events separates those of the first load from those of this one. The
    // run has already counted its launch, so no event may follow even though the store is read
    // again.
    analytics.events.clear();
    GlobalVars::LoadGameData();
    EXPECT_TRUE(analytics.events.empty()) << "the launch bookkeeping does not run again after a wipe";
    EXPECT_FALSE(GlobalVars::isPrivacyAccepted) << "the next start repeats the privacy step";
}

TEST_F(SaveGameDataTest, RejoinSaveKeepsRoomAndBoardRows) {
    GlobalVars::gameFoundSave(u"room-7");
    EXPECT_TRUE(GlobalVars::isGameRoomSaved());

    BoardCells board{};
    // A 0 marks an empty cell. The gaps in row 3 test that a row is stored with its zeros and does
    // not end at the first of them.
    board[3] = {u'к', 0, u'т', 0, 0};
    board[0] = {u'a', u'b', u'c', u'd', u'e'};

    struct Case { const char* what; float x; std::vector<std::string> rowsWritten; };
    // The x of the given position selects the row: 3.9 gives 3 and -0.5 gives 0, while -1.0 and
    // 5.0 fall outside the rows 0 to 4 and write nothing. Converting NaN to an int is undefined in
    // C++, so it has to be turned away before the conversion.
    const Case cases[] = {
        {"row 3", 3.0f, {"inGameBoard3"}},
        {"x truncated towards zero", 3.9f, {"inGameBoard3"}},
        {"just above -1 is row 0", -0.5f, {"inGameBoard0"}},
        {"no cell yet", -1.0f, {}},
        {"past the board", 5.0f, {}},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), {}},
    };
    for (const Case& c : cases) {
        // Removing the row keys first makes sure that the keys collected below were written by
        // this case.
        for (int row = 0; row < 5; ++row) preferences().deleteKey("inGameBoard" + std::to_string(row));
        GlobalVars::saveInGame(board, CharPos(u'к', GridPosition{c.x, 0}));
        std::vector<std::string> written;
        for (const std::string& key : preferences().keys())
            if (key.starts_with("inGameBoard")) written.push_back(key);
        EXPECT_EQ(written, c.rowsWritten) << c.what;
    }
    GlobalVars::saveInGame(board, CharPos(u'т', GridPosition{3, 2}));
    // The length 5 is passed because the literal holds U+0000 units; without it the string would
    // stop after the first letter.
    EXPECT_EQ(preferences().getString("inGameBoard3"), std::u16string(u"к\0т\0\0", 5));

    // Without a position the whole board is written, which the comparison after the restart needs;
    // a single-row save would leave the other rows out.
    GlobalVars::saveInGame(board);
    restart();
    EXPECT_TRUE(GlobalVars::isGameRoomSaved());
    EXPECT_EQ(GlobalVars::loadLastRoomSaved(), u"room-7");
    EXPECT_EQ(GlobalVars::loadGameBoard(), board) << "empty cells come back as U+0000";

    preferences().setString("inGameBoard2", u"xy");
    EXPECT_EQ(GlobalVars::loadGameBoard()[2], (BoardLine{u'x', u'y', 0, 0, 0})) << "a short row loads as empty cells";

    GlobalVars::resetInGameSaves();
    EXPECT_EQ(GlobalVars::loadLastRoomSaved(), u"room-7") << "the field keeps its value until read again";
    EXPECT_FALSE(GlobalVars::isGameRoomSaved());
    // Rows that are missing from the store load as zeros, so a cleared save gives an empty board.
    EXPECT_EQ(GlobalVars::loadGameBoard(), BoardCells{});
}

TEST_F(SaveGameDataTest, TruncatedStoreFileStartsFromDefaultsAndIsKeptAside) {
    setProgress();
    {
        // The filler makes the file large enough for the cut to remove real content: 200 strings
        // of 50 letters come to 20,000 bytes in UTF-8, at two bytes for each 'я'. The inner scope
        // ends the batch before the save that follows.
        const platform::storage::PreferenceBatch batch(preferences());
        for (int i = 0; i < 200; ++i) preferences().setString("filler" + std::to_string(i), std::u16string(50, u'я'));
    }
    GlobalVars::SaveGameData();
    // The file is cut while no store has it open. Its bytes are then kept to compare with the copy
    // set aside at the next start, which must be identical.
    GlobalVars::saveServices = {};
    stores.reset();
    const auto file = folder / platform::storage::SqlitePreferenceStore::kFileName;
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const std::string damaged = tests::readBytes(file);

    tests::LogCapture log;
    restart();
    // A damaged preference file is treated as a first launch and not as a failed load: the result
    // is true, the statistics are 0 and the count is 1. The secrets still load although the
    // preferences hold no usable save.
    ASSERT_TRUE(GlobalVars::LoadGameData());
    EXPECT_EQ(GlobalVars::gamesWon, 0);
    EXPECT_FALSE(GlobalVars::isPrivacyAccepted) << "the privacy step comes again";
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), 1);
    EXPECT_EQ(GlobalVars::customPlayFabID, kGuestId) << "the secrets live in their own file";
    const auto copies = tests::damagedCopies(folder.path(), platform::storage::SqlitePreferenceStore::kFileName);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(tests::readBytes(copies[0]), damaged);

    GlobalVars::SaveGameData();
    restart();
    GlobalVars::LoadGameData();
    EXPECT_EQ(GlobalVars::savesMade, 1) << "the fresh store works";
}

TEST_F(SaveGameDataTest, WithoutStoresNothingIsSavedAndNothingBreaks) {
    // Only the preference store is taken away; the credentials, analytics and clock stay set. That
    // is enough to refuse a save, and savesMade stays 0 because a save that writes nothing is not
    // counted. A load still returns true.
    GlobalVars::saveServices.preferences = nullptr;
    tests::LogCapture log;
    GlobalVars::SaveGameData();
    EXPECT_TRUE(GlobalVars::LoadGameData());
    GlobalVars::DeleteAllGameData();
    EXPECT_FALSE(GlobalVars::isGameRoomSaved());
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Error, "no stores"));
    EXPECT_EQ(GlobalVars::savesMade, 0);
}

}  // namespace
}  // namespace tallowmir
