#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/BoardCells.h"
#include "match/CharPos.h"
#include "platform/engine/DateTime.h"
#include "startup/Alphabets.h"
#include "startup/HandlerList.h"
#include "startup/SaveServices.h"
#include "startup/WordTable.h"
#include "startup/WordTables.h"

namespace tallowmir {

struct UserDataRecord;

// Stored and used in resource names by member name (see nameOf below).
enum class LanguagesAvailable : int {
    English = 0,
    Russian = 1,
    Brasil = 2,
    Portugal = 3,
    Turkish = 4,
    Polish = 5,
    Bulgarian = 6,
    German = 7,
    France = 8,
    Italian = 9,
    Spanish = 10,
    Romanian = 11,
    Chinese = 12,
    Japan = 13,
    Korean = 14,
    Indian = 15,
    Thailand = 16,
};

enum class QualitySettingsModes : int { Low = 0, Medium = 1, High = 2, Ultra = 3 };

enum class AntialiasingSettingsModes : int { Off = 0, X2 = 1, X4 = 2, X8 = 3 };

// The values of GlobalVars::AI_DifficultyChosed, which holds a plain int.
enum class AI_Difficulty : int { EASY = 0, MEDIUM = 1, HARD = 2, ULTRA_HARD = 3, IMPOSSIBLE = 4 };

// The values of GlobalVars::timerChosen, which holds a plain int. INFINITY is a <cmath> macro, so the
// untimed option is INFINITE.
enum class TimeChosen : int { INFINITE = 0, SEC_45 = 1, SEC_30 = 2, SEC_15 = 3 };

// Member names as stored; the parsers give nothing for a name that is not a member.
std::string_view nameOf(LanguagesAvailable language);
std::string_view nameOf(QualitySettingsModes mode);
std::string_view nameOf(AntialiasingSettingsModes mode);
std::optional<LanguagesAvailable> parseLanguagesAvailable(std::string_view name);
std::optional<QualitySettingsModes> parseQualitySettingsModes(std::string_view name);
std::optional<AntialiasingSettingsModes> parseAntialiasingSettingsModes(std::string_view name);

// The screen size in pixels recorded at the first start.
struct ScreenResolution {
    float width = 0;
    float height = 0;
};

// The game state of the whole run: static only, never instantiated. Fields are read and written directly;
// the few with rules of their own go through an accessor pair over a backing field. After changing a
// persisted field, call SaveGameData.
class GlobalVars {
public:
    GlobalVars() = delete;

    // --- Constants
    static inline const std::u16string appVersion = u"1.0.3";
    static constexpr char16_t DEFAULT_CHAR = u'\0';
    static constexpr int word_3_letter_Points = 3;
    static constexpr int word_4_letter_Points = 5;
    static constexpr int word_5_letter_Points = 10;

    // --- Settings and consent (persisted)
    static inline bool isPrivacyAccepted = false;
    static inline LanguagesAvailable languageChoosed = LanguagesAvailable::English;
    static inline bool isLanguageChoosed = false;
    static inline bool isSoundActivated = true;
    static inline bool areInstructionsActived = true;
    static inline bool isFPScappedTo30 = false;
    static inline QualitySettingsModes qualitySettings = QualitySettingsModes::Ultra;
    static inline AntialiasingSettingsModes antialiasingSettings = AntialiasingSettingsModes::Off;
    static inline int screenScalePercentSelected = 100;
    static inline int newsVersionNumber = 0;

    // --- Screen
    static inline ScreenResolution defaultResolution{};
    static inline float UIScale_factor_width = 1;
    static inline float UIScale_factor_height = 1;

    // --- Account and credentials
    // "PlayerName" and "" are replaced by a generated name; any other name is stored as given.
    static const std::u16string& playerName() { return _playerName; }
    static void setPlayerName(const std::u16string& name);

    static bool isPlayFabConnected() { return _isPlayFabConnected; }
    static void setIsPlayFabConnected(bool connected) { _isPlayFabConnected = connected; }
    static inline bool _isPlayFabConnected = false;

    static inline bool isFacebookConnected = false;
    static inline std::u16string facebookAccessToken;   // kept in the secure credential store
    static inline std::u16string userEmailLoggedIn;     // kept in the secure credential store
    static inline std::u16string userPasswordLoggedIn;  // kept in the secure credential store
    static inline std::optional<std::u16string> customPlayFabID;
    static inline std::optional<std::u16string> playerCountryCode;
    static inline std::u16string specialRole;
    static inline bool isPlayerNameChanged = false;
    // "0" scrambled with Kriptirane: the starting form of the scrambled counters.
    static constexpr std::u16string_view kScrambledZero = u"iBVht2~C";
    // Decimal count scrambled with Kriptirane.
    static inline std::u16string playerNameChangedTimes{kScrambledZero};

    // --- Launch, save and cloud bookkeeping
    // Never lowered: a value below the stored count is ignored.
    static int GameLaunchedNum() { return _GameLaunchedNum; }
    static void setGameLaunchedNum(int count);

    static inline std::u16string lastTimeGameLaunched24h;
    static inline int gameLaunched24hRefreshedTimes = 0;
    static inline bool doWeNeedToMakeALoad = true;
    static inline int savesMade = 0;
    static inline bool isThereChangeSinceLastCloudSave = false;
    static inline std::u16string lastCloudSaveTime;
    static inline bool isPublicDataLoaded = false;
    static inline bool isGameRatedWithRateBox = false;
    static inline std::u16string lastGameLaunchedServerTime;

    // The count is kept scrambled with Kriptirane; these two are defined with the scrambler.
    static int dailyRewardsCollectedNum();
    static void setDailyRewardsCollectedNum(int count);
    static inline std::u16string _dailyRewardsCollectedNum{kScrambledZero};

    static inline std::u16string playfabMessageFromDevs;
    static inline bool isRefundGivven = false;

    // Writing raises PromotionActivatedChangedEvent.
    static const std::u16string& activatedPromotion() { return _activatedPromotion; }
    static void setActivatedPromotion(const std::u16string& promotion);

    static inline int loadedNewsVersionNum = 0;

    // --- Statistics, rank and coins
    static inline int gamesPlayed = 0;
    static inline int gamesWon = 0;
    static inline int gamesLost = 0;
    static inline int gamesDrwan = 0;  // stored and published as "gamesDrawn"

    // Writing a streak above longestStreak raises longestStreak first.
    static int currentWinStreak() { return _currentWinStreak; }
    static void setCurrentWinStreak(int streak);

    static inline int longestStreak = 0;
    static inline int fullGamesPlayed = 0;
    static inline int highestScore = 0;
    static inline int averageScore = 0;
    static inline int allScore = 0;
    static inline int rankIndex = 0;
    static inline int rankdStars = 0;  // stored and published as "rankStars"
    static inline int goldCoins = 0;

    // --- Cosmetic texts
    static const std::u16string& headAttachablesOwned() { return _headAttachablesOwned; }
    static void setHeadAttachablesOwned(const std::u16string& owned) { _headAttachablesOwned = owned; }
    static inline std::u16string _headAttachablesOwned;
    static inline std::u16string faceAttachablesOwned;
    static inline std::u16string upperClothesAttachablesOwned;
    static inline std::u16string bottomClothesAttachablesOwned;
    static inline std::u16string itemsEquipped;
    static inline std::u16string fontsOwned;
    static inline std::u16string gridsOwned;
    static inline std::u16string tablesOwned;
    static inline std::u16string uiItemsEquiped;
    static inline bool isCustomizeHeroOpened = false;

    // --- Tutorial and menu-return flags
    static inline bool wasTutorialDone = false;
    static inline bool startTutorial = false;
    static inline bool wasTutorialDoneThisRun = false;
    static inline bool mainMenuTutorial = false;
    static inline bool playerHasWon = false;
    static inline int winAmount = 0;

    // --- Match options
    static inline bool isSinglePlayer = true;

    // Clamped to the levels AI_letterChanceMultiplier has.
    static int AI_DifficultyChosed() { return _AI_DifficultyChosed; }
    static void setAI_DifficultyChosed(int level);

    static inline std::array<float, 5> AI_letterChanceMultiplier = {5.0f, 3.0f, 1.0f, 0.3f, 0.2f};
    static inline int timerChosen = static_cast<int>(TimeChosen::SEC_30);
    static inline std::optional<std::u16string> lastRoomName;

    // --- Word tables of the chosen language: filled in place by loadDictionary, never replaced.
    static inline WordTable DictionaryWords_3;
    static inline WordTable DictionaryWords_4;
    static inline WordTable DictionaryWords_5;
    static inline bool loadDictionaryDone = false;

    static WordTables wordTables() { return {DictionaryWords_3, DictionaryWords_4, DictionaryWords_5}; }

    // --- Events
    using PromotionActivatedChangedEventHandler = std::function<void()>;
    // Returns the id to unsubscribe with.
    static int subscribePromotionActivatedChanged(PromotionActivatedChangedEventHandler handler);
    static void unsubscribePromotionActivatedChanged(int id);

    // --- Player name, streaks and scores
    static std::u16string autoGeneratePlayerName();
    // "Player" + the random number + the tail of the tick text from index (int)(length / 1.5f).
    static std::u16string makePlayerName(int64_t localTicks, int randomNumber);
    static void addScore(int score);

    // --- Number and date texts, invariant culture. The parse operations log and give nothing on bad text.
    static std::u16string intToString(int value);
    static std::optional<int> parseToInt(std::u16string_view text);
    static bool tryParseToInt(std::u16string_view text, int& value);
    // An empty format gives the shortest text that reads back as the same float; "F<n>" gives n decimals.
    static std::u16string floatToString(float value, std::u16string_view format = {});
    static std::optional<float> parseToFloat(std::u16string_view text);
    static bool tryParseToFloat(std::u16string_view text, float& value);
    // "dd/MM/yyyy hh:mm:ss tt", 12-hour clock with "AM" or "PM".
    static std::u16string DateTimeParseToString(const platform::engine::DateTime& time);
    static std::optional<platform::engine::DateTime> stringToDateTimeParse(std::u16string_view text);
    static bool tryStringToDateTimeParse(std::u16string_view text, platform::engine::DateTime& time);

    // --- Alphabets, word lists and letter statistics
    // The current language's letters; a language without an alphabet logs a warning and gives English.
    static std::u16string_view getLanguageArray();
    static std::u16string_view getLanguageVowels();
    static std::u16string_view getLanguageConsonants();
    // Refills the three tables from "Dictionaries/dictionary_<Language>_<n>" and recounts the statistics;
    // loadDictionaryDone is set once it has finished, and stays false when the lists are missing.
    static void loadDictionary();
    // Adds the words of a list's text to the table: split at line feeds, empty pieces dropped, trimmed,
    // duplicates logged with the source's name and skipped.
    static void fillWordTable(WordTable& table, std::u16string_view text, const std::string& source);
    static void countCharacters();
    static float getPercentageOfLetterFrequencyInDictionary(char16_t letter);
    static int calculateScoreFromWord(std::u16string_view word);
    static const std::vector<int>& letterCounts() { return letterCountsArr; }
    static const std::vector<float>& letterPercentages() { return letterPercentageArr; }

    // --- Local save and load, the log-out wipe and the rejoin save: defined with the save code.
    static void SaveGameData();
    static bool LoadGameData();
    static void DeleteAllGameData();
    static void gameFoundSave(const std::u16string& gameRoom);
    static bool isGameRoomSaved();
    static std::u16string loadLastRoomSaved();
    static void saveInGame(const BoardCells& board, const CharPos& lastCharPlaced);
    // Without a last letter: all five rows.
    static void saveInGame(const BoardCells& board);
    static BoardCells loadGameBoard();
    static void resetInGameSaves();
    // The stores, clock and analytics the operations above use.
    static inline SaveServices saveServices;

    // The own account's public statistics from the cloud (the record's Value is the JSON).
    static void loadPublicStats(const std::u16string& key, const UserDataRecord& record);

private:
    // Tests put the whole state back to its start-of-run values to play a restart.
    friend class GlobalVarsTestAccess;

    static inline std::u16string _playerName = u"PlayerName";
    static inline int _GameLaunchedNum = 0;
    static inline bool isAnalyticsSent = false;
    static inline std::u16string _activatedPromotion;
    static inline int _currentWinStreak = 0;
    static inline int _AI_DifficultyChosed = 0;

    static constexpr std::u16string_view Alphabet_EN = Alphabets::english;
    static constexpr std::u16string_view Alphabet_Vowels_EN = Alphabets::englishVowels;
    static constexpr std::u16string_view Alphabet_Consonants_EN = Alphabets::englishConsonants;
    static constexpr std::u16string_view Alphabet_BG = Alphabets::bulgarian;
    static constexpr std::u16string_view Alphabet_Vowels_BG = Alphabets::bulgarianVowels;
    static constexpr std::u16string_view Alphabet_Consonants_BG = Alphabets::bulgarianConsonants;

    // Empty until the first count; entry k belongs to letter k of the alphabet counted.
    static inline std::vector<int> letterCountsArr;
    static inline std::vector<float> letterPercentageArr;

    static inline HandlerList promotionActivatedChanged;
};

}  // namespace tallowmir
