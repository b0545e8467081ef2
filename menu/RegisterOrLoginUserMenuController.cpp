/*
 * Runs an account panel laid over the menu, from fade-in to removal. Enabling it blocks the menu's
 * touch handling, subscribes to the sign-in events and starts a routine that finds the two clients
 * and tries the kept login. Submits go through the base panel's checks to the back-end client,
 * while update() keeps the fields and alerts current. A sign-in leads to DestroyMe(), which fades
 * the panel out before finishClosing() removes it. The clients stay empty until the routine has
 * found them, so the click handlers have to reckon with that.
 */
#include "menu/RegisterOrLoginUserMenuController.h"

#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "menu/MenuCanvasController.h"
#include "menu/SideBarMenuController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

void RegisterOrLoginUserMenuController::onEnable() {
    if (auto* group = gameObject().getComponent<platform::ui::CanvasGroup>()) {
        group->alpha = 0;
        startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 1, alphaFadeTime, {}));
    }
    // Swipes on the form must not move the menu behind it.
    if (!blockRaised) {
        blockRaised = true;
        MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    }
    // Comes before automaticSignIn() so that the listeners are in place when its answer arrives.
    subscribeSignInEvents();
    prepareSubmits();
    startRoutine(automaticSignIn());
}

// The block is raised and lowered in pairs, with blockRaised remembering whether this panel holds
// it. Disabling and then destroying the panel calls this twice but lowers the flag once, so a
// block held by another screen is not released by mistake.
void RegisterOrLoginUserMenuController::releaseTouchBlock() {
    if (!blockRaised) return;
    blockRaised = false;
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
}

void RegisterOrLoginUserMenuController::onDisable() {
    unsubscribeSignInEvents();
    releaseTouchBlock();
}

void RegisterOrLoginUserMenuController::onDestroy() {
    unsubscribeSignInEvents();
    releaseTouchBlock();
    removeLoading();
}

// The clients may appear after the panel, so both are awaited a frame at a time and kept for the
// click handlers. The manager is tested again at the end because it may have gone during the
// second wait.
platform::engine::Routine RegisterOrLoginUserMenuController::automaticSignIn() {
    while (!PlayFabManager::Instance) co_await nextFrame();
    PlayFabManagerInst = PlayFabManager::Instance;
    while (!(FacebookControllerInst = engine().findObjectOfType<FacebookController>())) co_await nextFrame();
    if (PlayFabManagerInst) PlayFabManagerInst->signInAgainWithKeptLogin(*FacebookControllerInst);
}

void RegisterOrLoginUserMenuController::update() {
    // A failure shows the back end's own message in the alert of the way last submitted; the alert shows
    // even when no field check had shown it (a pasted address), or the failure would pass unseen.
    CheckStyle style;
    style.revealFailure = true;
    checkFields(style);
}

void RegisterOrLoginUserMenuController::switchRegisterSubmit(bool on) {
    if (registerButton) registerButton->interactable = on;
}

// The flag is only stored here; finishClosing() reads it to decide whether the panel may go at
// once.
void RegisterOrLoginUserMenuController::mustRegister(bool goToMainMenu) {
    if (mustRegisterInfo_txt) mustRegisterInfo_txt->setActive(true);
    onDestroyGoToMainMenu = goToMainMenu;
}

void RegisterOrLoginUserMenuController::onLoginWithEmailButtonClicked() {
    if (loginWithEmailHolder) loginWithEmailHolder->setActive(true);
    if (registerWithEmailHolder) registerWithEmailHolder->setActive(false);
}

void RegisterOrLoginUserMenuController::onLoginWithEmailCrossButtonClicked() {
    if (loginWithEmailHolder) loginWithEmailHolder->setActive(false);
    if (registerWithEmailHolder) registerWithEmailHolder->setActive(true);
}

void RegisterOrLoginUserMenuController::onRegisterButtonClicked() {
    // The manager is empty until automaticSignIn() has found it. The calls below use it unchecked,
    // so they rely on beginSubmit() returning false for an empty one.
    if (!beginSubmit(true, PlayFabManagerInst.get())) return;
    GlobalVars::setPlayerName(u"");
    PlayFabManagerInst->RegisterWithEmail(typed(registerEmail_InputField), typed(registerPass_InputField));
}

void RegisterOrLoginUserMenuController::onLoginButtonClicked() {
    if (!beginSubmit(false, PlayFabManagerInst.get())) return;
    PlayFabManagerInst->LoginWithEmail(typed(loginEmail_InputField), typed(loginPass_InputField));
}

// Drops the marks of an earlier e-mail attempt first, so that its failure is not carried over into
// this way of signing in.
void RegisterOrLoginUserMenuController::loginWithFacebookClicked() {
    isPlayfabRegisterFailed = false;
    isRegisterClicked = false;
    isLoginClicked = false;
    if (!FacebookControllerInst) {
        platform::engine::Log::warning("no social-network client in this scene");
        return;
    }
    showLoading();
    FacebookControllerInst->loginToFacebookWithMessage();
}

void RegisterOrLoginUserMenuController::PlayFabLoggedInNow() { DestroyMe(); }

// The loading overlay goes first, even when the panel is inactive and nothing else happens.
// Without an alpha group there is nothing to fade, so the panel closes at once.
void RegisterOrLoginUserMenuController::DestroyMe() {
    removeLoading();
    if (!gameObject().activeInHierarchy()) return;
    auto* group = gameObject().getComponent<platform::ui::CanvasGroup>();
    if (!group) {
        finishClosing();
        return;
    }
    // A second call during the fade, such as a sign-in arriving while the panel already closes,
    // must not start another fade.
    if (isClosingStarted) return;
    isClosingStarted = true;
    Ref<RegisterOrLoginUserMenuController> self = this;
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, alphaFadeTime, [self] {
        if (self) self->finishClosing();
    }));
}

// A panel that was asked to lead back to the main menu, and closes without a sign-in, stays until
// the tab bar exists. In the other cases it is destroyed immediately.
void RegisterOrLoginUserMenuController::finishClosing() {
    if (onDestroyGoToMainMenu && !PlayFabManager::playFabIsLoggedIn())
        startRoutine(destroyOnceTheMenuIsBack());
    else
        gameObject().destroy();
    isClosingStarted = false;
}

// SideBarMenuController sets its Instance in awake(), so a filled Instance is the sign that the
// menu is there.
platform::engine::Routine RegisterOrLoginUserMenuController::destroyOnceTheMenuIsBack() {
    while (!SideBarMenuController::Instance) co_await nextFrame();
    gameObject().destroy();
}

void RegisterOrLoginUserMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = RegisterOrLoginUserMenuController;
    registry.add<C>("RegisterOrLoginUserMenuController")
        .extends<EmailSignInPanel>()
        .field("registerButton", &C::registerButton)
        .field("mustRegisterInfo_txt", &C::mustRegisterInfo_txt)
        .field("LoadingPopUpPrefab", &C::LoadingPopUpPrefab)
        .field("loginWithEmailHolder", &C::loginWithEmailHolder)
        .field("registerWithEmailHolder", &C::registerWithEmailHolder)
        .field("alphaFadeTime", &C::alphaFadeTime)
        .method("mustRegister", &C::mustRegister)
        .method("DestroyMe", &C::DestroyMe)
        .method("loginWithFacebookClicked", &C::loginWithFacebookClicked)
        .method("onRegisterButtonClicked", &C::onRegisterButtonClicked)
        .method("onLoginButtonClicked", &C::onLoginButtonClicked)
        .method("onLoginWithEmailButtonClicked", &C::onLoginWithEmailButtonClicked)
        .method("onLoginWithEmailCrossButtonClicked", &C::onLoginWithEmailCrossButtonClicked);
}

}  // namespace tallowmir
