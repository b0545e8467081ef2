// Carrying a stored guest's data into an e-mail or social-network account.
#include "backend/MergeAccountsArgs.h"
#include "backend/PlayFabManager.h"
#include "frontend/QuestionPopUpController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::BackendApi;
using platform::services::ServiceError;

namespace {
// The one link error that makes facebookWithStoredGuest ask the player whose data to keep; it only
// logs other codes.
constexpr int kLinkClaimedElsewhere = 1012;
}

// Shows a yes-or-no question and hands both callbacks to the dialog. If the template is empty or
// has no controller, neither callback runs, so the transfer stops here with a log line.
void PlayFabManager::askGuestQuestion(std::function<void()> yes, std::function<void()> no) {
    if (questionPopUp.empty()) {
        Log::error("no question dialog template: the guest's data question cannot be asked");
        return;
    }
    platform::engine::GameObject* dialog = engine().instantiate(questionPopUp);
    auto* question = dialog ? dialog->getComponentInChildren<QuestionPopUpController>(true) : nullptr;
    if (question == nullptr) {
        Log::error("the question dialog template has no QuestionPopUpController");
        // Without its controller the dialog has neither text nor answers, so it is taken down
        // instead of staying on screen.
        if (dialog) dialog->destroy();
        return;
    }
    questionPopUpInst = dialog;
    question->setUpQuestion(GUEST_TRANSFER_WARNING_TEXT, std::move(yes), std::move(no));
}

// Signs the stored guest in and then runs retry. The e-mail methods pass themselves as retry, so a
// failed sign-in leads back here and costs another attempt: with two left, two failures bring the
// count to 0 and the third call stops with the error pop-up. Callers refill the count once they
// find the guest signed in.
void PlayFabManager::reopenGuest(bool keepContextOnly, std::function<void()> retry) {
    // A failure left over from the previous round would end the new wait before its reply arrives.
    errorLogginGuest = false;
    if (guestAttemptsLeft <= 0) {
        Log::warning("the stored guest could not be signed in; the transfer stops");
        PlayFabErrorLoggedInEvent.raise(u"The guest account could not be reached. Please try again.");
        showCloudErrorPopUp();
        return;
    }
    --guestAttemptsLeft;
    BackendApi* backend = api("LoginWithCustomID");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->loginWithCustomId(
        toUtf8(GlobalVars::customPlayFabID.value_or(u"")), false,
        [self, keepContextOnly](const BackendApi::SignIn& result) {
            if (!self) return;
            loggedIn_PlayFab = true;
            // The social path keeps only the session ticket and leaves PlayFabId alone. The e-mail
            // sign-in needs the guest's id in PlayFabId, because it copies it from there for the
            // merge.
            if (keepContextOnly)
                self->currentContext = result.sessionTicket;
            else
                self->PlayFabId = fromUtf8(result.playFabId);
        },
        [self](const ServiceError& error) {
            Log::warning("the stored guest did not sign in: " + error.errorMessage);
            // The failure is only flagged here; waitForGuest sees the flag and is the one place
            // that runs retry.
            if (self) self->errorLogginGuest = true;
        });
    waitForGuestToLogin(std::move(retry));
}

void PlayFabManager::waitForGuestToLogin(std::function<void()> retryCallBack) { startRoutine(waitForGuest(std::move(retryCallBack))); }

// Checks the two sign-in flags at the end of each frame. There is no time limit, so a reply has to
// set one of them for the loop to end. The callback is taken by value because the coroutine
// outlives the call that starts it.
platform::engine::Routine PlayFabManager::waitForGuest(std::function<void()> retryCallBack) {
    co_await nextFrame();
    while (true) {
        co_await endOfFrame();
        if (loggedIn_PlayFab || errorLogginGuest) break;
        co_await nextFrame();
    }
    // This runs after a failure too. The e-mail methods test loggedIn_PlayFab again and either go
    // on or spend another attempt.
    if (retryCallBack) retryCallBack();
}

// --- e-mail sign-in

void PlayFabManager::loginWithEmailAndSaveGuestData() {
    Ref<PlayFabManager> self(this);
    // The merge needs a signed-in guest, so the method leaves here and starts again from the top
    // when the wait ends.
    if (!loggedIn_PlayFab) {
        reopenGuest(false, [self] { if (self) self->loginWithEmailAndSaveGuestData(); });
        return;
    }
    guestAttemptsLeft = kGuestSignInAttempts;
    BackendApi* backend = api("LoginWithEmailAddress");
    if (backend == nullptr) return;
    // The guest's id is set aside before the sign-in, because the merge needs it next to the
    // e-mail account's id, which comes with the reply.
    guestTempID = PlayFabId;
    // The e-mail sign-in goes out with the guest's ticket, which is the back end's proof for the merge.
    backend->loginWithEmail(
        toUtf8(tempEmail), toUtf8(tempPass),
        [self](const BackendApi::SignIn& result) {
            if (!self) return;
            // The guest's progress goes up into the e-mail account, now the signed-in one.
            self->SetUserData();
            const MergeAccountsArgs args{toUtf8(self->guestTempID), result.playFabId};
            // The stored guest is forgotten only when the script reports success. After a failure
            // it stays stored, so its data can still be reached.
            self->executeCloudScript(
                "MergeAccounts", args, [self] { if (self) self->loginWithEmailAndDiscardGuestData(); }, false,
                [self] {
                    Log::warning("the guest's data was not merged");
                    if (self) self->showCloudErrorPopUp();
                });
        },
        [self](const ServiceError& error) {
            PlayFabErrorLoggedInEvent.raise(fromUtf8(error.errorMessage));
            if (self) self->showCloudErrorPopUp();
        });
}

// Forgets the stored guest first, then makes an ordinary sign-in with the same address and
// password. After a merge this is the closing step.
void PlayFabManager::loginWithEmailAndDiscardGuestData() {
    forgetStoredGuest();
    LoginWithEmail(tempEmail, tempPass);
}

// --- registration

void PlayFabManager::registerWithEmailAndSaveGuestData() {
    Ref<PlayFabManager> self(this);
    if (!loggedIn_PlayFab) {
        reopenGuest(false, [self] { if (self) self->registerWithEmailAndSaveGuestData(); });
        return;
    }
    guestAttemptsLeft = kGuestSignInAttempts;
    // Being offline ends the registration quietly, before the working pop-up is shown.
    if (!InternetCheckController::isInternetConnected) return;
    BackendApi* backend = api("AddUsernamePassword");
    if (backend == nullptr) return;
    // Opened only after the early returns above, since it is the two replies below that take it
    // down.
    showCloudPopUp();
    std::u16string userName = GlobalVars::autoGeneratePlayerName();
    // Only a prefix at position 0 is cut: "Player123456" becomes "123456", while a name that
    // starts otherwise is sent whole.
    if (userName.rfind(u"Player", 0) == 0) userName.erase(0, 6);
    backend->addUsernamePassword(
        toUtf8(userName), toUtf8(tempEmail), toUtf8(tempPass),
        [self] {
            if (!self) return;
            loggedIn_PlayFab = true;
            // The account answering is the one that now holds the e-mail: its id is the open sign-in's.
            if (auto* current = self->connection(); current && !current->backend().playFabId().empty())
                self->PlayFabId = fromUtf8(current->backend().playFabId());
            GlobalVars::setIsPlayFabConnected(true);
            GlobalVars::userEmailLoggedIn = self->tempEmail;
            GlobalVars::userPasswordLoggedIn = self->tempPass;
            // Kept: the account is no guest's any more, so the next sign-in event forgets the stored guest id.
            self->isLoggedAnonymous = false;
            GlobalVars::SaveGameData();
            self->SetUserData();
            self->isChangeNameNeeded = true;
            self->getDisplayName();
            // Raised after the id, flags and saved data are set, so listeners find the new
            // account's state in place.
            PlayFabHasBeenLoggedInEvent.raise();
            self->destroyCloudIsWorking();
        },
        [self](const ServiceError& error) {
            PlayFabErrorLoggedInEvent.raise(fromUtf8(error.errorMessage));
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
        });
}

// The counterpart that gives up the guest: its stored data is dropped and a new account is
// registered, instead of the e-mail being added to the guest's own account.
void PlayFabManager::registerWithoutEmailAndSaveGuestData() {
    forgetStoredGuest();
    RegisterWithEmail(tempEmail, tempPass);
}

// --- social network

void PlayFabManager::facebookWithStoredGuest() {
    Ref<PlayFabManager> self(this);
    if (!loggedIn_PlayFab) {
        reopenGuest(true, [self] { if (self) self->tryAgainWithFacebook(); });
        return;
    }
    guestAttemptsLeft = kGuestSignInAttempts;
    BackendApi* backend = api("LinkFacebookAccount");
    if (backend == nullptr) return;
    // The first try is not forced. If the social account already belongs to another player
    // account, the error branch asks before anything is moved.
    backend->linkFacebook(
        toUtf8(tempFBToken), false,
        [self] {
            if (!self) return;
            self->isLoggedAnonymous = false;
            if (auto* current = self->connection(); current && !current->backend().playFabId().empty())
                self->PlayFabId = fromUtf8(current->backend().playFabId());
            self->isChangeNameNeeded = true;
            self->getDisplayName();
            GlobalVars::facebookAccessToken = self->tempFBToken;
            GlobalVars::SaveGameData();
            PlayFabHasBeenLoggedInEvent.raise();
        },
        [self](const ServiceError& error) {
            if (!self) return;
            if (error.errorCode == kLinkClaimedElsewhere) {
                self->askGuestQuestion([self] { if (self) self->loginWithFacebookWithGuestData(); },
                                       [self] { if (self) self->loginWithFacebookWithCloudData(); });
                return;
            }
            Log::warning("social link refused: " + error.errorMessage);
        });
}

// The "yes" answer: repeats the link with the force argument set, so the guest's account takes
// over the social login and its data is kept.
void PlayFabManager::loginWithFacebookWithGuestData() {
    isLoggedAnonymous = false;
    BackendApi* backend = api("LinkFacebookAccount");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->linkFacebook(
        toUtf8(tempFBToken), true,
        [self] {
            if (!self) return;
            self->setAvatarFromFacebook();
            loggedIn_PlayFab = true;
            if (auto* current = self->connection(); current && !current->backend().playFabId().empty())
                self->PlayFabId = fromUtf8(current->backend().playFabId());
            GlobalVars::setIsPlayFabConnected(true);
            GlobalVars::isFacebookConnected = true;
            GlobalVars::facebookAccessToken = self->tempFBToken;
            self->isChangeNameNeeded = true;
            // The token and connection flags above are set before saving, so the save can include
            // them.
            GlobalVars::SaveGameData();
            self->SetUserData();
            PlayFabHasBeenLoggedInEvent.raise();
        },
        [](const ServiceError& error) { Log::warning("forced social link failed: " + error.errorMessage); });
}

// The "no" answer: drops the stored guest and signs in to the account that already holds the
// social login.
void PlayFabManager::loginWithFacebookWithCloudData() {
    forgetStoredGuest();
    tryAgainWithFacebook();
}

void PlayFabManager::tryAgainWithFacebook() {
    const auto* current = connection();
    // The flag is up only while LoginWithFacebook runs. Its replies may come after it is down
    // again, so code that needs the value later has to copy it during the call.
    retryingWithGuest = true;
    LoginWithFacebook(current ? current->settings().titleId : std::string(), tempFBToken, std::nullopt);
    retryingWithGuest = false;
}

}  // namespace tallowmir
