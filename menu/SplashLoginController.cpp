/*
 * Runs the sign-in overlay: it keeps the menu's touch handler off while it is up, turns button
 * presses into calls on the back-end client and fades itself out after a sign-in. Enabling claims
 * the static instance, raises the touch block and subscribes to the sign-in events; start then
 * wires the buttons and waits for the client's startup decision, while update keeps rechecking the
 * typed fields. E-mail submits pass through beginSubmit before the client is called. The
 * blockRaised flag pairs the raise with one lowering, so both the startup routine and onDestroy
 * may call releaseTouchBlock.
 */
#include "menu/SplashLoginController.h"

#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

namespace {
constexpr float kFadeOut = 0.2f;
constexpr float kFadeIn = 0.4f;

void hideAlert(const Ref<platform::ui::Text>& alert) {
    if (alert) alert->gameObject().setActive(false);
}
}  // namespace

void SplashLoginController::onEnable() {
    // A second overlay destroys its own object and returns before it raises the block or
    // subscribes, so its onDestroy finds no block to lower and leaves the instance to the first
    // overlay.
    if (instance && instance.get() != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    // Disabling does not lower the block, so an overlay switched off and on again must not raise
    // it twice; one lowering would then no longer free the menu.
    if (!blockRaised) {
        blockRaised = true;
        MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    }
    subscribeSignInEvents();
}

// Drops the event subscription and nothing else: the touch block stays up until releaseTouchBlock
// runs.
void SplashLoginController::onDisable() { unsubscribeSignInEvents(); }

// Lowers the menu's flag once per raise. If the startup routine has already released the block,
// the later call from onDestroy returns at the first test.
void SplashLoginController::releaseTouchBlock() {
    if (!blockRaised) return;
    blockRaised = false;
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
}

void SplashLoginController::onDestroy() {
    // A duplicate is destroyed while the first overlay is still alive, so the shared reference is
    // cleared only by the overlay it points to.
    if (instance.get() == this) instance.reset();
    releaseTouchBlock();
    unsubscribeSignInEvents();
}

void SplashLoginController::start() {
    Ref<SplashLoginController> self = this;
    // Wires one button to one member function. A button absent from the scene data is skipped, and
    // the listener tests its reference on each click, since the overlay may be gone by then.
    auto bind = [&](Ref<platform::ui::Button>& button, void (SplashLoginController::*handler)()) {
        if (button) button->onClick.addListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(registerWithEmailButton, &SplashLoginController::registerWithEmailClicked);
    bind(facebookLoginButton, &SplashLoginController::loginWithFacebookClicked);
    bind(emailLoginButton, &SplashLoginController::loginWithEmailClicked);
    bind(guestLoginButton, &SplashLoginController::guestLoginButtonHandler);
    prepareSubmits();
    startRoutine(waitForStartUpDecision());
}

// Polls once a frame until the client exists and its hasInt is set, because showLogin is read only
// after that. When showLogin is true nothing changes and the overlay stays up with its block.
platform::engine::Routine SplashLoginController::waitForStartUpDecision() {
    while (!PlayFabManager::Instance || !PlayFabManager::Instance->hasInt) co_await endOfFrame();
    if (!PlayFabManager::Instance->showLogin) {
        // Signing in with stored credentials: out of the way, and the menu swipes again.
        gameObject().setActive(false);
        // Switching the object off does not lower the block, so it is done here by hand; otherwise
        // the menu would stay blocked for as long as the hidden overlay exists.
        releaseTouchBlock();
    }
}

void SplashLoginController::update() {
    CheckStyle style;
    style.fixedLoginFailure = true;
    style.revealFailure = true;
    style.hideRegisterAlertWhenValid = true;
    checkFields(style);
}

// Switches the sprites and the interactable flag together, so that the button looks the way it
// behaves.
void SplashLoginController::registerButtonInteractible(bool on) {
    if (registerButtonFill) registerButtonFill->sprite = on ? activeButtonFill : inactiveButtonFill;
    for (auto& side : registerButtonSides)
        if (side) side->sprite = on ? activeButtonSide : inactiveButtonSide;
    if (emailRegisterButton) emailRegisterButton->interactable = on;
}

void SplashLoginController::openWindow(const Ref<platform::ui::CanvasGroup>& window) {
    if (!window) return;
    // The alpha is zeroed before the window is activated, so it does not flash at its previous
    // opacity before the fade begins.
    window->alpha = 0;
    window->gameObject().setActive(true);
    using Fade = FadeAlphaCanvasGroup;
    // Both fades start in the same call and overlap: the buttons take 0.2 to go and the window 0.4
    // to come, so the window is about halfway through when the buttons are gone.
    if (loginButtonsHolder) startRoutine(Fade::alphaFadeToWithCallBack(loginButtonsHolder, 0, kFadeOut, [] {}));
    startRoutine(Fade::alphaFadeToWithCallBack(window, 1, kFadeIn, [] {}));
}

void SplashLoginController::closeClicked(const Ref<platform::ui::CanvasGroup>& window) {
    if (!window) return;
    using Fade = FadeAlphaCanvasGroup;
    // The window is switched off only when its fade has ended, or it would vanish at once. It is
    // tested again there because it may have been destroyed during the fade.
    startRoutine(Fade::alphaFadeToWithCallBack(window, 0, kFadeOut, [window] {
        if (window) window->gameObject().setActive(false);
    }));
    if (loginButtonsHolder) startRoutine(Fade::alphaFadeToWithCallBack(loginButtonsHolder, 1, kFadeIn, [] {}));
}

void SplashLoginController::registerWithEmailClicked() {
    // Either opening handler sets both flags, so after a click exactly one is true. Closing a
    // window leaves them unchanged.
    isRegisterClicked = true;
    isLoginClicked = false;
    openWindow(registerWithEmailHolder);
}

void SplashLoginController::loginWithEmailClicked() {
    isRegisterClicked = false;
    isLoginClicked = true;
    openWindow(loginWithEmailHolder);
}

void SplashLoginController::registerWithEmailCloseClicked() { closeClicked(registerWithEmailHolder); }
void SplashLoginController::loginWithEmailCloseClicked() { closeClicked(loginWithEmailHolder); }

void SplashLoginController::guestLoginButtonHandler() {
    PlayFabManager* client = PlayFabManager::Instance;
    if (!client) return;
    // A guest identifier already stored is used again with false as the second argument; without
    // one, a new identifier is generated and sent with true.
    const std::u16string stored = PlayFabManager::storedGuestId();
    if (stored.empty()) client->LoginWithCustomID(client->generateCustomID(), true);
    else client->LoginWithCustomID(stored, false);
}

void SplashLoginController::loginWithFacebookClicked() {
    FacebookController* social = engine().findObjectOfType<FacebookController>();
    // The test comes before showLoading, so a scene without the client does not end up with a
    // loading screen that no sign-in would remove.
    if (!social) {
        platform::engine::Log::warning("no social-network client in this scene");
        return;
    }
    showLoading();
    social->loginToFacebookWithMessage();
}

void SplashLoginController::onRegisterButtonClicked() {
    // A false from beginSubmit ends the press before the name is reset or anything is sent. Its
    // first argument is true for registering and false for logging in.
    if (!beginSubmit(true, PlayFabManager::Instance)) return;
    GlobalVars::setPlayerName(u"");
    hideAlert(registerAlertMsg_txt);
    PlayFabManager::Instance->RegisterWithEmail(typed(registerEmail_InputField), typed(registerPass_InputField));
}

void SplashLoginController::onLoginButtonClicked() {
    if (!beginSubmit(false, PlayFabManager::Instance)) return;
    PlayFabManager::Instance->LoginWithEmail(typed(loginEmail_InputField), typed(loginPass_InputField));
    hideAlert(loginAlertMsg_txt);
}

// Removes the loading screen first, even if the overlay is inactive or already closing. After that
// an inactive overlay is left as it is, and a repeated event cannot start a second fade.
void SplashLoginController::PlayFabLoggedInNow() {
    removeLoading();
    if (closing || !gameObject().activeInHierarchy()) return;
    closing = true;
    Ref<SplashLoginController> self = this;
    auto* group = gameObject().getComponent<platform::ui::CanvasGroup>();
    // Without a canvas group there is nothing to fade and the object goes at once. With one, the
    // touch block lasts through the fade, since onDestroy is what lowers it.
    if (!group) {
        gameObject().destroy();
        return;
    }
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, kFadeOut, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void SplashLoginController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = SplashLoginController;
    // The four handlers registered by name are ones that start does not bind to a button itself.
    registry.add<C>("SplashLoginController")
        .extends<EmailSignInPanel>()
        .field("registerWithEmailButton", &C::registerWithEmailButton)
        .field("facebookLoginButton", &C::facebookLoginButton)
        .field("emailLoginButton", &C::emailLoginButton)
        .field("guestLoginButton", &C::guestLoginButton)
        .field("emailRegisterButton", &C::emailRegisterButton)
        .field("loadingPrefab", &C::loadingPrefab)
        .field("loginButtonsHolder", &C::loginButtonsHolder)
        .field("registerWithEmailHolder", &C::registerWithEmailHolder)
        .field("loginWithEmailHolder", &C::loginWithEmailHolder)
        .field("activeButtonSide", &C::activeButtonSide)
        .field("activeButtonFill", &C::activeButtonFill)
        .field("inactiveButtonSide", &C::inactiveButtonSide)
        .field("inactiveButtonFill", &C::inactiveButtonFill)
        .field("registerButtonSides", &C::registerButtonSides)
        .field("registerButtonFill", &C::registerButtonFill)
        .method("registerWithEmailCloseClicked", &C::registerWithEmailCloseClicked)
        .method("loginWithEmailCloseClicked", &C::loginWithEmailCloseClicked)
        .method("onRegisterButtonClicked", &C::onRegisterButtonClicked)
        .method("onLoginButtonClicked", &C::onLoginButtonClicked);
}

}  // namespace tallowmir
