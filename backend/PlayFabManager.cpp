// The manager's lifetime, its sign-in flows and the display name.
#include "backend/PlayFabManager.h"

#include "backend/FacebookController.h"
#include "online/InternetCheckController.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/SecureRandom.h"
#include "startup/GlobalVars.h"
#include "startup/KriptiraneShort.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::BackendApi;
using platform::services::ServiceError;

namespace {
// The guest id is read and removed under this key; changing it would leave guests already stored
// on a device unfound.
constexpr const char* kCustomPlayFabId = "customPlayFabID";
}  // namespace

void PlayFabManager::awake() {
    // The first manager wins. A later one leaves before it touches Instance, so pointers to the
    // survivor stay valid.
    if (Instance != nullptr && Instance != this) {
        Log::warning("a second PlayFabManager is removed; the first one stays");
        gameObject().destroy();
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
    if (auto* connection = platform::services::ServiceConnection::current())
        Log::info("back end title " + connection->settings().titleId + " at " + connection->servicesUrl());
}

void PlayFabManager::onEnable() { getServerTimePlayfab(); }

void PlayFabManager::onDestroy() {
    // A duplicate removed in awake is destroyed too; without the comparison its end would clear
    // the pointer to the manager that stays.
    if (Instance == this) Instance = nullptr;
}

platform::services::ServiceConnection* PlayFabManager::connection() const {
    return platform::services::ServiceConnection::current();
}

// Null means the request is dropped with only a log line. The sign-in flows call this before they
// show the working pop-up, so a missing connection leaves no pop-up waiting for an answer.
BackendApi* PlayFabManager::api(const char* operation) const {
    auto* current = connection();
    if (current == nullptr) {
        Log::warning(std::string("no service connection: ") + operation + " is not sent");
        return nullptr;
    }
    return &current->backend();
}

void PlayFabManager::start() {
    // start can run again on request. The flag keeps the listener from being added a second time,
    // which would repeat the guest check on each sign-in.
    if (!isEventRegisteted) {
        Ref<PlayFabManager> self(this);
        PlayFabHasBeenLoggedInEvent.add(*this, [self] {
            if (self) self->playfabLoggedInCheckForGuest();
        });
        isEventRegisteted = true;
    }
    showLogin = false;
    const bool loginStored = !GlobalVars::userEmailLoggedIn.empty() || !GlobalVars::facebookAccessToken.empty();
    // Only a stored login with no reachability answer yet has to wait. If the first check is done
    // and says offline, the direct path is taken at once, and with nothing stored the sign-in
    // panel is asked for without delay.
    if (loginStored && !InternetCheckController::isInternetConnected && !InternetCheckController::isFirstCheckDone) {
        startRoutine(signInOnceReachabilityIsKnown());
    } else {
        signInWithStoredLogin();
    }
    hasInt = true;
}

// The internet flag reads offline until the first reachability answer, which comes a moment after start;
// a stored login sent before it would be dropped as offline.
platform::engine::Routine PlayFabManager::signInOnceReachabilityIsKnown() {
    const double deadline = time().realtimeAsDouble() + kFirstReachabilityWaitSeconds;
    // The first of three things ends the wait: a finished check, a connection, or 5 seconds of
    // real time. After the deadline the sign-in is tried anyway, and the plain sign-ins send
    // nothing if the flag still reads offline.
    co_await waitUntil([this, deadline] {
        return InternetCheckController::isFirstCheckDone || InternetCheckController::isInternetConnected ||
               time().realtimeAsDouble() >= deadline;
    });
    signInWithStoredLogin();
}

// A kept e-mail login takes precedence: with both an e-mail and a social token stored, only the
// e-mail is used.
void PlayFabManager::signInWithStoredLogin() {
    if (!GlobalVars::userEmailLoggedIn.empty()) {
        const std::u16string password = GlobalVars::userPasswordLoggedIn;
        // The stored guest has to be forgotten before the sign-in call. Otherwise hasGuestPlayed
        // would still be true and LoginWithEmail would ask about the guest's data instead of
        // signing in.
        playfabLoggedInCheckForGuest();
        LoginWithEmail(GlobalVars::userEmailLoggedIn, password);
    } else if (!GlobalVars::facebookAccessToken.empty()) {
        playfabLoggedInCheckForGuest();
        const auto* current = connection();
        LoginWithFacebook(current ? current->settings().titleId : std::string(), GlobalVars::facebookAccessToken, std::nullopt);
    } else {
        // A stored guest is not signed in here: the sign-in panel's guest button brings it back as itself.
        showLogin = true;
    }
}

// The id lives both in memory and in the credential store, and hasGuestPlayed falls back to the
// memory copy when there is no store, so both are cleared together.
void PlayFabManager::forgetStoredGuest() {
    GlobalVars::customPlayFabID.reset();
    if (GlobalVars::saveServices.credentials != nullptr) GlobalVars::saveServices.credentials->remove(kCustomPlayFabId);
}

// Runs before a stored login is sent and again as a listener on the signed-in event. It decides by
// isLoggedAnonymous, so a sign-in has to set that flag before raising the event: true keeps the
// guest's id, false drops it.
void PlayFabManager::playfabLoggedInCheckForGuest() {
    if (!isLoggedAnonymous) forgetStoredGuest();
    weeklyRoutineStarted = false;
}

void PlayFabManager::signInAgainWithKeptLogin(FacebookController& social) {
    // A social link shuts out the e-mail branch even when it has already been used this run, so in
    // that state nothing is sent.
    if (GlobalVars::isFacebookConnected && !FacebookController::facebookAlreadyLogged) {
        if (GlobalVars::facebookAccessToken.empty())
            social.loginToFacebook();
        else
            social.loginToPlayfabDirectly();
    } else if (!GlobalVars::isFacebookConnected && !GlobalVars::userEmailLoggedIn.empty() &&
               !GlobalVars::userPasswordLoggedIn.empty()) {
        LoginWithEmail(GlobalVars::userEmailLoggedIn, GlobalVars::userPasswordLoggedIn);
    }
}

std::u16string PlayFabManager::storedGuestId() {
    if (GlobalVars::saveServices.credentials == nullptr) return GlobalVars::customPlayFabID.value_or(u"");
    return GlobalVars::saveServices.credentials->get(kCustomPlayFabId);
}

// The stored id is the only evidence of a guest. Once forgetStoredGuest has removed it, the e-mail
// and social entry points go straight to the plain sign-in.
bool PlayFabManager::hasGuestPlayed() {
    if (GlobalVars::saveServices.credentials == nullptr) return GlobalVars::customPlayFabID.value_or(u"").size() > 0;
    return !GlobalVars::saveServices.credentials->get(kCustomPlayFabId).empty();
}

std::u16string PlayFabManager::generateCustomID() {
    // Nineteen decimal digits from the system's secure source, then the same scrambled, so ids keep their
    // old shape without being guessable from the clock.
    const std::u16string digits = fromUtf8(platform::storage::SecureRandom::decimalDigits(19));
    return digits + KriptiraneShort::kriptirai(digits);
}

void PlayFabManager::takeCountryCode(const BackendApi::SignIn& result) {
    // An answer without a country leaves the earlier code in place.
    if (result.countryCode) GlobalVars::playerCountryCode = fromUtf8(*result.countryCode);
}

// Reads the id and the name at the moment of the call, so callers set both first.
void PlayFabManager::photonLogIn() {
    if (MultiplayerGameController::instance)
        MultiplayerGameController::instance->photonLogIn(PlayFabId, GlobalVars::playerName());
}

// --- guest

void PlayFabManager::LoginWithCustomID(const std::u16string& customID, bool isMeantToRegister) {
    BackendApi* backend = api("LoginWithCustomID");
    if (backend == nullptr) return;
    showCloudPopUp();
    Ref<PlayFabManager> self(this);
    backend->loginWithCustomId(
        toUtf8(customID), true,
        [self, customID, isMeantToRegister](const BackendApi::SignIn& result) {
            if (self) self->afterGuestSignIn(result, customID, isMeantToRegister);
        },
        [self](const ServiceError& error) {
            Log::warning("guest sign-in failed: " + error.errorMessage);
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
        });
}

void PlayFabManager::afterGuestSignIn(const BackendApi::SignIn& result, const std::u16string& customID, bool isMeantToRegister) {
    // With isMeantToRegister false, an existing account is the expected returning guest and passes
    // on. The check comes before the id and the session ticket are taken, so nothing of the
    // account that was hit by chance is kept.
    if (!result.newlyCreated && isMeantToRegister) {
        // A fresh id that named an existing account: its pop-up goes, and another fresh id is tried.
        destroyCloudIsWorking();
        LoginWithCustomID(generateCustomID(), true);
        return;
    }
    PlayFabId = fromUtf8(result.playFabId);
    currentContext = result.sessionTicket;
    takeCountryCode(result);
    // For a new account the device is the source: its name and save go up. For a known one the
    // back end's name replaces the local one.
    if (result.newlyCreated) {
        GlobalVars::setIsPlayFabConnected(true);
        GlobalVars::customPlayFabID = customID;
        GlobalVars::SaveGameData();
        changeDisplayName(GlobalVars::playerName());
        isLoggedAnonymous = true;  // the upload below is a guest's
        loggedIn_PlayFab = true;
        SetUserData();
        GlobalVars::startTutorial = true;
        GlobalVars::timerChosen = 0;
    } else {
        GlobalVars::setPlayerName(fromUtf8(result.displayName));
        GlobalVars::setIsPlayFabConnected(true);
        GlobalVars::customPlayFabID = customID;
        GlobalVars::SaveGameData();
    }
    photonLogIn();
    // This has to be true before the event is raised, because playfabLoggedInCheckForGuest listens
    // to it and would otherwise forget the guest id stored just above.
    isLoggedAnonymous = true;
    loggedIn_PlayFab = true;
    GetUserData();
    PlayFabHasBeenLoggedInEvent.raise();
}

// --- e-mail

// Keeps the typed login for after the answer on the stored guest's data.
void PlayFabManager::askAboutStoredGuest(const std::u16string& email, const std::u16string& password,
                                         std::function<void()> keep, std::function<void()> discard) {
    tempEmail = email;
    tempPass = password;
    // Each question opens a new flow with its full three attempts, whatever an earlier flow used
    // up.
    guestAttemptsLeft = kGuestSignInAttempts;
    askGuestQuestion(std::move(keep), std::move(discard));
}

BackendApi::ErrorCallback PlayFabManager::emailSignInFailed() {
    Ref<PlayFabManager> self(this);
    // A sign-in already open when the request went out (a guest trying an account) keeps its session ticket
    // through a refusal, so the player stays signed in as before.
    const bool wasSignedIn = loggedIn_PlayFab;
    return [self, wasSignedIn](const ServiceError& error) {
        if (wasSignedIn)
            Log::warning("e-mail sign-in refused (" + error.errorMessage + "); the open sign-in stays");
        else
            loggedIn_PlayFab = false;
        // The event is static, so listeners hear of the refusal even when the manager is gone;
        // only the pop-ups below need it alive.
        PlayFabErrorLoggedInEvent.raise(fromUtf8(error.errorMessage));
        if (!self) return;
        self->destroyCloudIsWorking();
        self->showCloudErrorPopUp();
    };
}

// The stored guest is dealt with before connectivity is looked at. Without a guest, an offline
// call returns with no request, pop-up or event.
void PlayFabManager::LoginWithEmail(const std::u16string& email, const std::u16string& password) {
    if (hasGuestPlayed()) {
        Ref<PlayFabManager> self(this);
        askAboutStoredGuest(email, password, [self] { if (self) self->loginWithEmailAndSaveGuestData(); },
                            [self] { if (self) self->loginWithEmailAndDiscardGuestData(); });
        return;
    }
    if (!InternetCheckController::isInternetConnected) return;
    plainEmailLogin(email, password);
}

void PlayFabManager::plainEmailLogin(const std::u16string& email, const std::u16string& password) {
    BackendApi* backend = api("LoginWithEmailAddress");
    if (backend == nullptr) return;
    showCloudPopUp();
    Ref<PlayFabManager> self(this);
    // The answer arrives after this call has returned, so the callback holds its own copies of the
    // address and password. They become the kept login only on success; a refused pair is not
    // stored here.
    backend->loginWithEmail(
        toUtf8(email), toUtf8(password),
        [self, email, password](const BackendApi::SignIn& result) {
            if (!self) return;
            self->PlayFabId = fromUtf8(result.playFabId);
            self->isLoggedAnonymous = false;
            self->takeCountryCode(result);
            loggedIn_PlayFab = true;
            GlobalVars::setIsPlayFabConnected(true);
            GlobalVars::userEmailLoggedIn = email;
            GlobalVars::userPasswordLoggedIn = password;
            // A new account has no save to fetch, so the device's data goes up. An existing
            // account is read instead, which keeps the device's save from overwriting the one in
            // the cloud.
            if (result.newlyCreated) {
                GlobalVars::startTutorial = true;
                GlobalVars::timerChosen = 0;
                GlobalVars::wasTutorialDone = false;
                GlobalVars::wasTutorialDoneThisRun = false;
                GlobalVars::SaveGameData();
                self->SetUserData();
            } else {
                GlobalVars::SaveGameData();
                self->GetUserData();
            }
            // Raised after the id and flags are set, so listeners see the finished sign-in. The
            // guest check among them then drops any stored guest, since isLoggedAnonymous is
            // false.
            PlayFabHasBeenLoggedInEvent.raise();
        },
        emailSignInFailed());
}

void PlayFabManager::RegisterWithEmail(const std::u16string& email, const std::u16string& password) {
    if (hasGuestPlayed()) {
        Ref<PlayFabManager> self(this);
        askAboutStoredGuest(email, password, [self] { if (self) self->registerWithEmailAndSaveGuestData(); },
                            [self] { if (self) self->registerWithoutEmailAndSaveGuestData(); });
        return;
    }
    if (!InternetCheckController::isInternetConnected) return;
    plainRegistration(email, password);
}

void PlayFabManager::plainRegistration(const std::u16string& email, const std::u16string& password) {
    BackendApi* backend = api("RegisterPlayFabUser");
    if (backend == nullptr) return;
    showCloudPopUp();
    Ref<PlayFabManager> self(this);
    backend->registerUser(
        toUtf8(email), toUtf8(password),
        [self, email, password](const BackendApi::SignIn& result) {
            if (!self) return;
            self->PlayFabId = fromUtf8(result.playFabId);
            // A registration is never a guest's sign-in, whatever was open before.
            self->isLoggedAnonymous = false;
            loggedIn_PlayFab = true;
            GlobalVars::setIsPlayFabConnected(true);
            GlobalVars::userEmailLoggedIn = email;
            GlobalVars::userPasswordLoggedIn = password;
            GlobalVars::SaveGameData();
            self->SetUserData();
            // The working pop-up goes first because the sign-in that follows shows its own.
            // Registration raises no signed-in event itself; listeners hear of it from that
            // sign-in.
            self->destroyCloudIsWorking();
            self->LoginWithEmail(email, password);
        },
        emailSignInFailed());
}

// --- social network

void PlayFabManager::LoginWithFacebook(const std::string& titleId, const std::u16string& fbUserAccessToken,
                                       const std::optional<std::u16string>& fbID) {
    // Without an id the earlier one stays, and setAvatarFromFacebook uses it after the sign-in.
    if (fbID) _fbID = *fbID;
    if (hasGuestPlayed()) {
        tempFBToken = fbUserAccessToken;
        // A retry keeps the count it has; refilling it on each pass would mean the limit of three
        // is never reached.
        if (!retryingWithGuest) guestAttemptsLeft = kGuestSignInAttempts;
        facebookWithStoredGuest();
        return;
    }
    if (!InternetCheckController::isInternetConnected) return;
    plainFacebookLogin(titleId, fbUserAccessToken);
}

void PlayFabManager::setAvatarFromFacebook() {
    if (_fbID.empty()) return;
    BackendApi* backend = api("UpdateAvatarUrl");
    if (backend == nullptr) return;
    // api has just found the same connection, so it is not checked for null again. Only the
    // address is sent: an id of 123 gives the configured root followed by
    // /123/picture?type=square.
    const std::string url = connection()->settings().socialPictureRoot + "/" + toUtf8(_fbID) + "/picture?type=square";
    backend->updateAvatarUrl(
        url, [] { Log::info("avatar set from the social network"); },
        [](const ServiceError& error) { Log::warning("avatar not set: " + error.errorMessage); });
}

void PlayFabManager::plainFacebookLogin(const std::string& titleId, const std::u16string& token) {
    BackendApi* backend = api("LoginWithFacebook");
    if (backend == nullptr) return;
    const std::string configured = connection()->settings().titleId;
    // A differing title is logged and the sign-in goes on, because the request takes no title and
    // the connection's own one applies. An empty title, as passed when there was no connection,
    // skips the comparison.
    if (!titleId.empty() && titleId != configured)
        Log::warning("social sign-in asked for title " + titleId + "; the connection signs in to " + configured);
    showCloudPopUp();
    Ref<PlayFabManager> self(this);
    backend->loginWithFacebook(
        toUtf8(token), true,
        [self, token](const BackendApi::SignIn& result) {
            if (!self) return;
            self->setAvatarFromFacebook();
            self->isLoggedAnonymous = false;
            self->PlayFabId = fromUtf8(result.playFabId);
            self->takeCountryCode(result);
            loggedIn_PlayFab = true;
            GlobalVars::setIsPlayFabConnected(true);
            GlobalVars::isFacebookConnected = true;
            GlobalVars::facebookAccessToken = token;
            if (result.newlyCreated) {
                GlobalVars::startTutorial = true;
                GlobalVars::timerChosen = 0;
                GlobalVars::wasTutorialDone = false;
                GlobalVars::wasTutorialDoneThisRun = false;
                GlobalVars::SaveGameData();
                self->SetUserData();
            } else {
                GlobalVars::SaveGameData();
                self->GetUserData();
            }
            PlayFabHasBeenLoggedInEvent.raise();
        },
        [self](const ServiceError& error) {
            loggedIn_PlayFab = false;
            PlayFabErrorLoggedInEvent.raise(fromUtf8(error.errorMessage));
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
            // The try-again screen is created through the manager's engine, so it appears only
            // while the manager lives, in addition to the error pop-up.
            if (!self->engine().instantiate(kTryFacebookAgain)) Log::warning("no try-again screen to show");
        });
}

// --- display name

void PlayFabManager::getDisplayName() {
    BackendApi* backend = api("GetAccountInfo");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->getDisplayName(
        toUtf8(PlayFabId),
        [self](const std::string& name) {
            if (!self) return;
            GlobalVars::setPlayerName(fromUtf8(name));
            // The player is asked for a name when a non-guest account has none, or when
            // isChangeNameNeeded demands it even though a name exists. A guest with an empty name
            // meets neither branch: no pop-up, no event and no multiplayer sign-in.
            if ((name.empty() && !self->isLoggedAnonymous) || self->isChangeNameNeeded) {
                // Cleared at once, so one demand leads to one question and the next read of the
                // name goes the normal way.
                self->isChangeNameNeeded = false;
                // A name pop-up that is still open is used again, so repeated answers do not stack
                // several.
                if (!self->ChangeNamePopUpInst) self->ChangeNamePopUpInst = self->engine().instantiate(kChangeNamePopUp);
                if (self->ChangeNamePopUpInst)
                    self->ChangeNamePopUpInst->sendMessage("hideCancelButton");
                else
                    Log::warning("no name pop-up to ask for a name");
            } else if (!name.empty()) {
                PlayFabGetDisplayNameSuccessfullEvent.raise(fromUtf8(name));
                // The multiplayer sign-in waits for this point because it passes the name on, and
                // the name was stored a few lines above.
                self->photonLogIn();
            }
        },
        [](const ServiceError& error) { PlayFabErrorGetDisplayNameEvent.raise(fromUtf8(error.errorMessage)); });
}

void PlayFabManager::changeDisplayName(const std::u16string& newDisplayName) {
    BackendApi* backend = api("UpdateUserTitleDisplayName");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->updateDisplayName(
        toUtf8(newDisplayName),
        [self](const std::string& stored) {
            PlayFabDisplayNameChangedSuccessfullEvent.raise(fromUtf8(stored));
            // The local name is not written here. Reading it back lets getDisplayName store what
            // the back end holds and then sign in to multiplayer with it.
            if (self) self->getDisplayName();
        },
        [](const ServiceError& error) { PlayFabErrorChangeDisplayNameEvent.raise(fromUtf8(error.errorMessage)); });
}

void PlayFabManager::registerType(platform::engine::ComponentRegistry& registry) {
    // Fields and methods are found by these strings, so a changed string breaks whatever refers to
    // the old one, while the member itself can be renamed freely.
    registry.add<PlayFabManager>("PlayFabManager")
        .field("cloudIsWorkingPopUp", &PlayFabManager::cloudIsWorkingPopUp)
        .field("cloudSuccessPopUp", &PlayFabManager::cloudSuccessPopUp)
        .field("cloudErrorPopUp", &PlayFabManager::cloudErrorPopUp)
        .field("questionPopUp", &PlayFabManager::questionPopUp)
        .field("weeklyRewardsPopUp", &PlayFabManager::weeklyRewardsPopUp)
        .field("timeToGiveNewDailyReward", &PlayFabManager::timeToGiveNewDailyReward)
        .method("deleteSuccessMsg", &PlayFabManager::deleteSuccessMsg)
        .method("deleteErrorMsg", &PlayFabManager::deleteErrorMsg)
        .method("getServerTimePlayfab", &PlayFabManager::getServerTimePlayfab)
        .method("startWeeklyRewardsRoutine", &PlayFabManager::startWeeklyRewardsRoutine)
        .method("restartMainMenu", &PlayFabManager::restartMainMenu);
}

}  // namespace tallowmir
