#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/LeaderboardData.h"
#include "backend/PlayfabTimeSetFor.h"
#include "frontend/PopUpQueueController.h"
#include "match/BotData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/services/BackendApi.h"
#include "startup/PublicCloudDataJsonFormat.h"
#include "startup/SaveDataForCloud.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::services {
class ServiceConnection;
}

namespace tallowmir {

class FacebookController;

// The game's client of the back end, one per run: it signs the player in (stored credentials at start, or a
// guest, e-mail, registration or social-network sign-in on request, with the guest's data carried over when
// a guest account is stored), moves the save between the device and the cloud with its status pop-ups, and
// runs the statistics, leaderboards, cloud scripts, coins, friends and server time. Every request goes
// through the current ServiceConnection and answers on a later frame; without a connection nothing is sent.
// Lives on the first scene's services object and survives scene loads.
class PlayFabManager : public platform::engine::Behaviour {
public:
    // --- events
    using PlayFabHasBeenLoggedIn = std::function<void()>;
    using PlayFabErrorLoggedIn = std::function<void(const std::u16string& errorMsg)>;
    using PlayFabGetDisplayNameSuccessfull = std::function<void(const std::u16string& getName)>;
    using PlayFabErrorGetDisplayName = std::function<void(const std::u16string& errorMsg)>;
    using PlayFabDisplayNameChangedSuccessfull = std::function<void(const std::u16string& newName)>;
    using PlayFabErrorChangeDisplayName = std::function<void(const std::u16string& errorMsg)>;
    using PlayFabSignForGroupGiftSuccessfull = std::function<void()>;
    using PlayFabSignForGroupGiftError = std::function<void()>;

    static inline platform::engine::Event<> PlayFabHasBeenLoggedInEvent;
    static inline platform::engine::Event<const std::u16string&> PlayFabErrorLoggedInEvent;
    static inline platform::engine::Event<const std::u16string&> PlayFabGetDisplayNameSuccessfullEvent;
    static inline platform::engine::Event<const std::u16string&> PlayFabErrorGetDisplayNameEvent;
    static inline platform::engine::Event<const std::u16string&> PlayFabDisplayNameChangedSuccessfullEvent;
    static inline platform::engine::Event<const std::u16string&> PlayFabErrorChangeDisplayNameEvent;
    static inline platform::engine::Event<> PlayFabSignForGroupGiftSuccessfullEvent;
    static inline platform::engine::Event<> PlayFabSignForGroupGiftErrorEvent;

    static inline const std::u16string GUEST_TRANSFER_WARNING_TEXT =
        u"You have played as a guest.\nDo you want to save your guest data?\n<color=red>Decilining will delete all the "
        u"previous data you had!</color>";

    // --- reward keys and script names
    static inline const std::string GOLD_COINS_CURRENCY = "GC";
    static inline const std::string CURRENCY_HANDLER = "currencyAddHandler";
    static inline const std::string DAILY_FIRST = "daily1", DAILY_SECOND = "daily2", DAILY_THIRD = "daily3",
                                    DAILY_FOURTH = "daily4", DAILY_FIFTH = "daily5", DAILY_SIXTH = "daily6",
                                    DAILY_SEVENTH = "daily7";
    static inline const std::string WIN_SMALL = "win50", WIN_SMALL_MID = "win100", WIN_MID = "win500",
                                    WIN_MID_HIGH = "win2500", WIN_HIGH = "win10000";
    static inline const std::string PAY_SMALL = "pay50", PAY_SMALL_MID = "pay100", PAY_MID = "pay500",
                                    PAY_MID_HIGH = "pay2500", PAY_HIGH = "pay10000";
    static inline const std::string DRAW_SMALL_MID = "draw100", DRAW_SMALL = "draw50", DRAW_MID = "draw500",
                                    DRAW_MID_HIGH = "draw2500", DRAW_HIGH = "draw10000";

    // Template paths the manager creates by name.
    static constexpr const char* kChangeNamePopUp = "Prefabs/ChangePlayerNamePopUp";
    static constexpr const char* kTryFacebookAgain = "Prefabs/TryLoginWithFacebookAgainMenuCanvas";
    static constexpr const char* kLoadingScenePopUp = "Prefabs/LoadingScenePopUp";
    // How many times one transfer flow re-opens the stored guest before it gives up.
    static constexpr int kGuestSignInAttempts = 3;

    // --- process-wide state
    static inline PlayFabManager* Instance = nullptr;
    static inline bool loggedIn_PlayFab = false;
    static bool playFabIsLoggedIn() { return loggedIn_PlayFab; }
    static inline bool _playFabSaveLoaded = false;
    static bool playFabSaveLoaded() { return _playFabSaveLoaded; }

    static inline bool _isServerTimeReady = false;
    static inline bool _didServerResponded = false;
    static inline std::int64_t _LocalTimeMinusServerTime = 0;  // seconds
    static inline platform::engine::DateTime _PlayfabServerTime{};
    static inline platform::engine::DateTime serverTimeCalledLastTime{};
    static bool isServerTimeReady() { return _isServerTimeReady; }
    static const platform::engine::DateTime& PlayfabServerTime() { return _PlayfabServerTime; }
    static std::int64_t LocalTimeMinusServerTime() { return _LocalTimeMinusServerTime; }

    static inline nlohmann::json itemsInCatalogList = nlohmann::json::array();

    // --- scene data
    platform::engine::Template cloudIsWorkingPopUp;
    platform::engine::Template cloudSuccessPopUp;
    platform::engine::Template cloudErrorPopUp;
    platform::engine::Template questionPopUp;
    platform::engine::Template weeklyRewardsPopUp;

    // --- state of the sign-in flows
    std::u16string PlayFabId;
    SaveDataForCloud SaveDataForCloudInst;
    platform::engine::Ref<platform::engine::GameObject> ChangeNamePopUpInst;
    bool isLoggedAnonymous = false;
    bool showLogin = false;
    platform::engine::Ref<platform::engine::GameObject> questionPopUpInst;
    std::string currentContext;  // the session ticket of the last guest sign-in
    bool weeklyRoutineStarted = false;
    bool hasInt = false;
    bool isEventRegisteted = false;
    std::u16string tempFBToken;
    std::u16string _fbID;
    bool errorLogginGuest = false;
    std::u16string tempEmail;
    std::u16string tempPass;
    std::u16string guestTempID;
    bool isChangeNameNeeded = false;

    // --- cloud pop-ups
    platform::engine::Ref<platform::engine::GameObject> CloudIsWorkingPopUpInst;
    platform::engine::Ref<platform::engine::GameObject> CloudSuccessPopUpInst;
    platform::engine::Ref<platform::engine::GameObject> CloudErrorPopUpInst;

    int timeToGiveNewDailyReward = 1440;  // minutes
    std::vector<platform::services::BackendApi::Friend> playfabFriends;

    // --- lifecycle
    void awake() override;
    void onEnable() override;
    // The start-up sign-in with the stored credentials; runs when the manager starts, and again on request.
    void start() override;
    void onDestroy() override;

    // --- sign-in and account
    void LoginWithEmail(const std::u16string& email, const std::u16string& password);
    void RegisterWithEmail(const std::u16string& email, const std::u16string& password);
    void LoginWithCustomID(const std::u16string& customID, bool isMeantToRegister);
    std::u16string generateCustomID();
    void LoginWithFacebook(const std::string& titleId, const std::u16string& fbUserAccessToken,
                           const std::optional<std::u16string>& fbID);
    static bool hasGuestPlayed();
    // The guest id this device signed in with before, or empty.
    static std::u16string storedGuestId();
    void getDisplayName();
    void changeDisplayName(const std::u16string& newDisplayName);
    // Local sign-out: nothing is sent. Inline, so the saved state's log-out wipe needs no more of the client.
    void LogOutPlayfab() {
        loggedIn_PlayFab = false;
        isLoggedAnonymous = false;
        showLogin = true;
    }
    void playfabLoggedInCheckForGuest();
    // The menu's sign-in again with what the device keeps: a social link not yet used this run goes through the
    // social network (its kept token directly), else a kept e-mail login; with neither nothing is sent.
    void signInAgainWithKeptLogin(FacebookController& social);

    // --- guest data transfer
    void loginWithEmailAndSaveGuestData();
    void loginWithEmailAndDiscardGuestData();
    void registerWithEmailAndSaveGuestData();
    void registerWithoutEmailAndSaveGuestData();
    void loginWithFacebookWithGuestData();
    void loginWithFacebookWithCloudData();
    void tryAgainWithFacebook();
    void waitForGuestToLogin(std::function<void()> retryCallBack);

    // --- cloud save
    void SetUserData(std::function<void()> callback = {});
    void setPublicData(bool showNotification);
    void GetUserData();
    void showCloudPopUp();
    void showCloudSuccessPopUp();
    void showCloudErrorPopUp();
    void destroyCloudIsWorking();
    void destroyCloudSuccess();
    void destroyCloudError();
    void deleteSuccessMsg();
    void deleteErrorMsg();

    // --- statistics, scripts, coins, friends, server time
    void setLeaderboardWinData(int value);
    void getBotData(std::function<void(const std::vector<BotData>&)> callback);
    void getLeaderBoardData(const std::string& leaderboardName,
                            std::function<void(const std::vector<LeaderboardData>&)> callback);
    void getPlayerLeaderboardData(const std::string& leaderboardName, std::function<void(const LeaderboardData&)> callback);
    void setRentedWeaponsLeaderboard(int value);
    void setWonStickerLeaderboard(int value);
    void setChangedRentedWeaponsLeaderboard(int value);
    void setOwnedWeaponsLeaderboard(int value);
    void setGroupGiftTargetLeaderboard(int value);
    void getUserPublicData(const std::u16string& playerId, std::function<void(const PublicCloudDataJsonFormat&)> callback,
                           platform::engine::Ref<platform::engine::GameObject> loadingIndicator = {});

    // Runs a back-end script. successCallback runs only for a result the back end confirmed (an error answer
    // or a refused result is a failure, which runs failureCallback instead); with executeWith1SecDelay it
    // runs 1 s after the answer. A refusal marked pending (a prize for a match whose boards the relay has not
    // recorded yet) is asked again after 1, 2, 4, 8 and 16 s, past the time an absent opponent takes to lose,
    // before it counts as a failure; any other refusal is final.
    void executeCloudScript(const std::string& scriptName, const nlohmann::json& args,
                            std::function<void()> successCallback = {}, bool executeWith1SecDelay = false,
                            std::function<void()> failureCallback = {});
    // Runs a claim whose failure matters: onOpen learns whether the back end refused it for good (an answer
    // that will not change) or left it open (unreachable, a server error, a result still pending).
    void executeClaimScript(const std::string& scriptName, const nlohmann::json& args, std::function<void()> onConfirmed,
                            std::function<void(bool refusedForGood)> onFailed);
    // Whether a script's failure is the back end's final word on it.
    static bool isFinalScriptRefusal(int errorCode);
    // Whether a script's result is a confirmed one: not an error object and not marked refused.
    static bool isConfirmedScriptResult(const nlohmann::json& functionResult);
    // The back end's code for a refusal that may still turn into a payment.
    static constexpr int kScriptResultPending = 1402;
    static constexpr int kPendingScriptRetries = 5;
    static constexpr float kPendingScriptFirstWaitSeconds = 1.0f;

    void updateCurrency(std::function<void()> callback = {});
    // The ids of the items the back end records as bought by the player.
    void getOwnedItems(std::function<void(const std::vector<std::string>&)> callback);
    void giveItemsFromUserInventoryInPF();
    void getCatalogItemsFromPlayfab();
    void getFriends(std::function<void(const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                                       const std::vector<std::u16string>& ids)> callback);
    std::optional<std::u16string> getFacebookNameFromDisplay(const std::u16string& displayName) const;

    void getServerTimePlayfab();
    void SetTimeFromPlayfab(PlayfabTimeSetFor timerFor);
    static platform::engine::DateTime ConvertLocalToPlayfabServerTime(const platform::engine::DateTime& localTime);

    void startWeeklyRewardsRoutine();
    void restartMainMenu();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::services::BackendApi* api(const char* operation) const;
    platform::services::ServiceConnection* connection() const;
    void afterGuestSignIn(const platform::services::BackendApi::SignIn& result, const std::u16string& customID,
                          bool isMeantToRegister);
    void takeCountryCode(const platform::services::BackendApi::SignIn& result);
    void plainEmailLogin(const std::u16string& email, const std::u16string& password);
    void plainRegistration(const std::u16string& email, const std::u16string& password);
    void plainFacebookLogin(const std::string& titleId, const std::u16string& token);
    void facebookWithStoredGuest();
    void reopenGuest(bool keepContextOnly, std::function<void()> retry);
    void askGuestQuestion(std::function<void()> yes, std::function<void()> no);
    void askAboutStoredGuest(const std::u16string& email, const std::u16string& password, std::function<void()> keep,
                             std::function<void()> discard);
    platform::services::BackendApi::ErrorCallback emailSignInFailed();
    void setAvatarFromFacebook();
    void forgetStoredGuest();
    void updateStatistic(const std::string& name, int value, std::function<void()> onSuccess = {},
                         std::function<void()> onError = {});
    void photonLogIn();
    void fadeOutAndDestroy(platform::engine::Ref<platform::engine::GameObject> popUp);
    PopUpQueueController::Ticket queuePopUp(const platform::engine::Template& popUp, int priority,
                                            std::function<void(platform::engine::GameObject&)> onShown);
    platform::engine::DateTime utcNow() const;

    struct ScriptCall {
        std::string name;
        nlohmann::json args;
        std::function<void()> onSuccess;
        bool delayed = false;
        std::function<void(bool refusedForGood)> onFailure;
        int retriesLeft = kPendingScriptRetries;
        float nextWaitSeconds = kPendingScriptFirstWaitSeconds;
    };
    void runCloudScript(ScriptCall call);
    platform::engine::Routine retryCloudScript(ScriptCall call);
    platform::engine::Routine delayedCallbackInvoke(std::function<void()> callback);
    platform::engine::Routine waitForGuest(std::function<void()> retryCallBack);
    platform::engine::Routine storeServerTime(PlayfabTimeSetFor timerFor);
    platform::engine::Routine weeklyRewardsFirst();
    platform::engine::Routine weeklyRewardsSecond();
    platform::engine::Routine deleteAfter(float seconds, bool success);
    platform::engine::Routine signInOnceReachabilityIsKnown();
    void signInWithStoredLogin();
    static constexpr double kFirstReachabilityWaitSeconds = 5;
    platform::engine::Routine loadMainMenuLater();

    std::vector<PopUpQueueController::Ticket> cloudWorkingTickets;
    int guestAttemptsLeft = kGuestSignInAttempts;
    bool retryingWithGuest = false;
};

}  // namespace tallowmir
