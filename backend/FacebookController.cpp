/*
 * Carries a social login from the button to the back end. login opens the page, the page answers
 * through onResult, and AuthCallback passes the token and user id to PlayFabManager.
 * loginToPlayfabDirectly skips the page and uses the stored token. A missing connection, a
 * cancelled login and a failed set-up are raised as FacebookErrorLoggedInEvent.
 */
#include "backend/FacebookController.h"

#include "backend/PlayFabManager.h"
#include "backend/SocialLoginPageController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::Ref;

void FacebookController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    // The stand-in network needs no set-up on the device: it is ready at once, and there is no app launch
    // to report.
    InitCallback(true);
}

void FacebookController::InitCallback(bool initialised) {
    if (initialised) {
        Log::info("social network ready (nothing to initialise or report on this platform)");
        return;
    }
    Log::error(kInitFailed);
    FacebookErrorLoggedInEvent.raise(fromUtf8(kInitFailed));
}

// A time scale of 0 holds scaled game time while the app is hidden; 1 lets it run again.
void FacebookController::OnHideApp(bool isGameShown) { engine().time().setTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookController::start() { startRoutine(findBackEndClient()); }

// PlayFabManager may come to life after this component, so the routine looks once a frame until it
// is there. The login calls read PlayFabManager::Instance themselves and do not wait for this.
platform::engine::Routine FacebookController::findBackEndClient() {
    while (PlayFabManager::Instance == nullptr) co_await nextFrame();
    PlayFabManagerInst = PlayFabManager::Instance;
}

// Empty when there is no current connection, so callers need no null check.
std::string FacebookController::titleId() const {
    const auto* connection = platform::services::ServiceConnection::current();
    return connection ? connection->settings().titleId : std::string();
}

void FacebookController::loginToFacebook() {
    Log::info("Login Trough FB");
    login(false);
}

void FacebookController::loginToFacebookWithMessage() { login(true); }

// withMessage only decides whether the no-internet pop-up is shown. The error event is raised
// either way, so listeners hear of the failure in both cases.
void FacebookController::login(bool withMessage) {
    if (!InternetCheckController::isInternetConnected) {
        Log::warning(kNoInternet);
        if (withMessage && !NoInternetPopUpInst.empty()) engine().instantiate(NoInternetPopUpInst);
        FacebookErrorLoggedInEvent.raise(fromUtf8(kNoInternet));
        return;
    }
    if (openPage) return;  // the page is already in front
    platform::engine::GameObject* page = loginPage.empty() ? nullptr : engine().instantiate(loginPage);
    auto* controller = page ? page->getComponentInChildren<SocialLoginPageController>(true) : nullptr;
    // A page without its controller could never answer, so it is removed and the attempt is ended
    // through AuthCallback like any other.
    if (controller == nullptr) {
        Log::error("no social login page to show");
        if (page) page->destroy();
        AuthCallback({});
        return;
    }
    openPage = page;
    // The page may answer after this component is gone; the Ref then tests false and the result is
    // dropped.
    Ref<FacebookController> self(this);
    controller->onResult = [self](const SocialLoginResult& result) {
        if (self) self->AuthCallback(result);
    };
}

// openPage is let go before anything else, whatever the result, because login refuses to open a
// page while it is set.
void FacebookController::AuthCallback(const SocialLoginResult& result) {
    openPage.reset();
    if (!result.isLoggedIn) {
        Log::info(kCancelled);
        FacebookErrorLoggedInEvent.raise(fromUtf8(kCancelled));
        return;
    }
    Log::info("social network user " + result.userId);
    // Set as soon as the network login succeeds, before the back end has answered. It is static,
    // so it holds for the rest of the run.
    facebookAlreadyLogged = true;
    if (PlayFabManager::Instance)
        PlayFabManager::Instance->LoginWithFacebook(titleId(), fromUtf8(result.accessToken), fromUtf8(result.userId));
}

// Passes no user id, since only the token is at hand. The flag is set even if there is no
// PlayFabManager to call.
void FacebookController::loginToPlayfabDirectly() {
    Log::info("Login Trough PlayFab directly");
    facebookAlreadyLogged = true;
    if (PlayFabManager::Instance)
        PlayFabManager::Instance->LoginWithFacebook(titleId(), GlobalVars::facebookAccessToken, std::nullopt);
}

void FacebookController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<FacebookController>("FacebookController")
        .field("NoInternetPopUpInst", &FacebookController::NoInternetPopUpInst)
        .field("loginPage", &FacebookController::loginPage)
        .method("loginToFacebook", &FacebookController::loginToFacebook)
        .method("loginToFacebookWithMessage", &FacebookController::loginToFacebookWithMessage)
        .method("loginToPlayfabDirectly", &FacebookController::loginToPlayfabDirectly);
}

}  // namespace tallowmir
