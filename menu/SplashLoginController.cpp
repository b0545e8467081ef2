#include "menu/SplashLoginController.h"

#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "menu/MenuCanvasController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

namespace {
constexpr float kFadeOut = 0.2f;
constexpr float kFadeIn = 0.4f;

std::u16string textOf(const Ref<platform::ui::InputField>& field) { return field ? field->text() : std::u16string(); }

void setShown(const Ref<platform::engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void showAlert(const Ref<platform::ui::Text>& alert, const std::u16string& message) {
    if (!alert) return;
    alert->text = message;
    alert->gameObject().setActive(true);
}

void hideAlert(const Ref<platform::ui::Text>& alert) {
    if (alert) alert->gameObject().setActive(false);
}

void setInteractable(const Ref<platform::ui::Button>& button, bool on) {
    if (button) button->interactable = on;
}

std::vector<std::u16string_view> split(std::u16string_view text, char16_t at) {
    std::vector<std::u16string_view> pieces;
    size_t from = 0;
    while (true) {
        const size_t next = text.find(at, from);
        pieces.push_back(text.substr(from, next == std::u16string_view::npos ? std::u16string_view::npos : next - from));
        if (next == std::u16string_view::npos) break;
        from = next + 1;
    }
    return pieces;
}
}  // namespace

bool SplashLoginController::VerifyEmailAddress(std::u16string_view address) {
    std::vector<std::u16string_view> parts;
    for (std::u16string_view piece : split(address, u'@'))
        if (!piece.empty()) parts.push_back(piece);
    if (parts.size() != 2) return false;
    const auto domain = split(parts[1], u'.');
    return domain.size() >= 2 && !domain[domain.size() - 1].empty() && !domain[domain.size() - 2].empty();
}

void SplashLoginController::onEnable() {
    if (instance && instance.get() != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    if (!blockRaised) {
        blockRaised = true;
        MenuCanvasController::raiseFlagForDisableMenuTouchHandler();
    }
    PlayFabManager::PlayFabHasBeenLoggedInEvent.add(*this, [this] { PlayFabLoggedInNow(); });
    PlayFabManager::PlayFabErrorLoggedInEvent.add(*this, [this](const std::u16string& message) { PlayFabErrorLoggedIn(message); });
    FacebookController::FacebookErrorLoggedInEvent.add(*this, [this](const std::u16string& message) { PlayFabErrorLoggedIn(message); });
}

void SplashLoginController::onDisable() {
    PlayFabManager::PlayFabHasBeenLoggedInEvent.remove(*this);
    PlayFabManager::PlayFabErrorLoggedInEvent.remove(*this);
    FacebookController::FacebookErrorLoggedInEvent.remove(*this);
}

void SplashLoginController::releaseTouchBlock() {
    if (!blockRaised) return;
    blockRaised = false;
    MenuCanvasController::lowerFlagForDisableMenuTouchHandler();
}

void SplashLoginController::onDestroy() {
    if (instance.get() == this) instance.reset();
    releaseTouchBlock();
    onDisable();
}

void SplashLoginController::start() {
    Ref<SplashLoginController> self = this;
    auto bind = [&](Ref<platform::ui::Button>& button, void (SplashLoginController::*handler)()) {
        if (button) button->onClick.addListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(registerWithEmailButton, &SplashLoginController::registerWithEmailClicked);
    bind(facebookLoginButton, &SplashLoginController::loginWithFacebookClicked);
    bind(emailLoginButton, &SplashLoginController::loginWithEmailClicked);
    bind(guestLoginButton, &SplashLoginController::guestLoginButtonHandler);
    setInteractable(emailRegisterButton, false);
    setInteractable(loginButton, false);
    hideAlert(registerAlertMsg_txt);
    hideAlert(loginAlertMsg_txt);
    startRoutine(waitForStartUpDecision());
}

platform::engine::Routine SplashLoginController::waitForStartUpDecision() {
    while (!PlayFabManager::Instance || !PlayFabManager::Instance->hasInt) co_await endOfFrame();
    if (!PlayFabManager::Instance->showLogin) {
        // Signing in with stored credentials: out of the way, and the menu swipes again.
        gameObject().setActive(false);
        releaseTouchBlock();
    }
}

void SplashLoginController::update() {
    if (offlineNotice) {
        showAlert(isRegisterClicked ? registerAlertMsg_txt : loginAlertMsg_txt, kNoConnection);
        return;
    }
    if (isPlayfabRegisterFailed && isRegisterClicked) {
        showAlert(registerAlertMsg_txt, playfabErrorMsg);
        return;
    }
    if (isPlayfabRegisterFailed && isLoginClicked) {
        showAlert(loginAlertMsg_txt, kLoginFailed);
        return;
    }
    if (registerAlertMsg_txt) registerAlertMsg_txt->text.clear();
    const std::u16string email = textOf(registerEmail_InputField);
    const std::u16string pass = textOf(registerPass_InputField);
    const std::u16string confirm = textOf(registerConfirmPass_InputField);
    if (email.empty() || pass.empty() || confirm.empty()) setInteractable(emailRegisterButton, false);
    if (!isRegisterEmailValid && !email.empty()) {
        showAlert(registerAlertMsg_txt, kInvalidEmail);
        registerButtonInteractible(false);
    } else if (!isRegisterPassValid && !pass.empty()) {
        showAlert(registerAlertMsg_txt, kShortPassword);
        registerButtonInteractible(false);
    } else if (!isRegisterConfirmPassValid && !confirm.empty()) {
        showAlert(registerAlertMsg_txt, kConfirmMismatch);
        registerButtonInteractible(false);
    } else if (isRegisterEmailValid && isRegisterPassValid && isRegisterConfirmPassValid) {
        registerButtonInteractible(true);
        hideAlert(registerAlertMsg_txt);
    }

    if (loginAlertMsg_txt) loginAlertMsg_txt->text.clear();
    const std::u16string loginEmail = textOf(loginEmail_InputField);
    const std::u16string loginPass = textOf(loginPass_InputField);
    if (loginEmail.empty() || loginPass.empty()) setInteractable(loginButton, false);
    if (!isLoginEmailValid && !loginEmail.empty()) {
        showAlert(loginAlertMsg_txt, kInvalidEmail);
        setInteractable(loginButton, false);
    } else if (!isLoginPassValid && !loginPass.empty()) {
        showAlert(loginAlertMsg_txt, kShortPassword);
        setInteractable(loginButton, false);
    } else if (isLoginEmailValid && isLoginPassValid) {
        setInteractable(loginButton, true);
    }
}

void SplashLoginController::registerButtonInteractible(bool on) {
    if (registerButtonFill) registerButtonFill->sprite = on ? activeButtonFill : inactiveButtonFill;
    for (auto& side : registerButtonSides)
        if (side) side->sprite = on ? activeButtonSide : inactiveButtonSide;
    setInteractable(emailRegisterButton, on);
}

void SplashLoginController::onRegisterEmailChanged(const std::string& utf8) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(registerEmailInfo_txt, false);
    const std::u16string text = platform::engine::fromUtf8(utf8);
    if (text.empty()) {
        isRegisterEmailValid = false;
        setShown(registerEmailInfo_txt, true);
        return;
    }
    isRegisterEmailValid = VerifyEmailAddress(text);
}

void SplashLoginController::onRegisterPassChanged(const std::string& utf8) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(registerPassInfo_txt, false);
    const std::u16string text = platform::engine::fromUtf8(utf8);
    if (text.empty()) {
        isRegisterPassValid = false;
        setShown(registerPassInfo_txt, true);
        return;
    }
    isRegisterPassValid = text.size() > 5;
    const std::u16string confirm = textOf(registerConfirmPass_InputField);
    if (isRegisterPassValid && !confirm.empty()) isRegisterConfirmPassValid = text == confirm;
}

void SplashLoginController::onRegisterConfirmPassChanged(const std::string& utf8) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(registerConfirmPassInfo_txt, false);
    const std::u16string text = platform::engine::fromUtf8(utf8);
    if (text.empty()) {
        isRegisterConfirmPassValid = false;
        setShown(registerConfirmPassInfo_txt, true);
        return;
    }
    isRegisterConfirmPassValid = textOf(registerPass_InputField) == text;
}

void SplashLoginController::onLoginEmailChanged(const std::string& utf8) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(loginEmailInfo_txt, false);
    const std::u16string text = platform::engine::fromUtf8(utf8);
    if (text.empty()) {
        isLoginEmailValid = false;
        setShown(loginEmailInfo_txt, true);
        return;
    }
    isLoginEmailValid = VerifyEmailAddress(text);
}

void SplashLoginController::onLoginPassChanged(const std::string& utf8) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(loginPassInfo_txt, false);
    const std::u16string text = platform::engine::fromUtf8(utf8);
    if (text.empty()) {
        isLoginPassValid = false;
        setShown(loginPassInfo_txt, true);
        return;
    }
    isLoginPassValid = text.size() > 5;
}

void SplashLoginController::openWindow(const Ref<platform::ui::CanvasGroup>& window) {
    if (!window) return;
    window->alpha = 0;
    window->gameObject().setActive(true);
    using Fade = FadeAlphaCanvasGroup;
    if (loginButtonsHolder) startRoutine(Fade::alphaFadeToWithCallBack(loginButtonsHolder, 0, kFadeOut, [] {}));
    startRoutine(Fade::alphaFadeToWithCallBack(window, 1, kFadeIn, [] {}));
}

void SplashLoginController::closeClicked(const Ref<platform::ui::CanvasGroup>& window) {
    if (!window) return;
    using Fade = FadeAlphaCanvasGroup;
    startRoutine(Fade::alphaFadeToWithCallBack(window, 0, kFadeOut, [window] {
        if (window) window->gameObject().setActive(false);
    }));
    if (loginButtonsHolder) startRoutine(Fade::alphaFadeToWithCallBack(loginButtonsHolder, 1, kFadeIn, [] {}));
}

void SplashLoginController::registerWithEmailClicked() {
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

void SplashLoginController::showLoading() {
    removeLoading();
    if (!loadingPrefab.empty()) LoadingPopUpInst = engine().instantiate(loadingPrefab);
}

void SplashLoginController::removeLoading() {
    if (LoadingPopUpInst) LoadingPopUpInst->destroy();
    LoadingPopUpInst.reset();
}

bool SplashLoginController::online(const Ref<platform::ui::Text>& alert) {
    if (InternetCheckController::isInternetConnected && PlayFabManager::Instance) return true;
    offlineNotice = true;
    showAlert(alert, kNoConnection);
    return false;
}

void SplashLoginController::guestLoginButtonHandler() {
    PlayFabManager* client = PlayFabManager::Instance;
    if (!client) return;
    const std::u16string stored = PlayFabManager::storedGuestId();
    if (stored.empty()) client->LoginWithCustomID(client->generateCustomID(), true);
    else client->LoginWithCustomID(stored, false);
}

void SplashLoginController::loginWithFacebookClicked() {
    FacebookController* social = engine().findObjectOfType<FacebookController>();
    if (!social) {
        platform::engine::Log::warning("no social-network client in this scene");
        return;
    }
    showLoading();
    social->loginToFacebookWithMessage();
}

void SplashLoginController::onRegisterButtonClicked() {
    isPlayfabRegisterFailed = false;
    isRegisterClicked = true;
    isLoginClicked = false;
    if (!online(registerAlertMsg_txt)) return;
    showLoading();
    GlobalVars::setPlayerName(u"");
    hideAlert(registerAlertMsg_txt);
    PlayFabManager::Instance->RegisterWithEmail(textOf(registerEmail_InputField), textOf(registerPass_InputField));
}

void SplashLoginController::onLoginButtonClicked() {
    isPlayfabRegisterFailed = false;
    isRegisterClicked = false;
    isLoginClicked = true;
    if (!online(loginAlertMsg_txt)) return;
    showLoading();
    PlayFabManager::Instance->LoginWithEmail(textOf(loginEmail_InputField), textOf(loginPass_InputField));
    hideAlert(loginAlertMsg_txt);
}

void SplashLoginController::PlayFabLoggedInNow() {
    removeLoading();
    if (closing || !gameObject().activeInHierarchy()) return;
    closing = true;
    Ref<SplashLoginController> self = this;
    auto* group = gameObject().getComponent<platform::ui::CanvasGroup>();
    if (!group) {
        gameObject().destroy();
        return;
    }
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, kFadeOut, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void SplashLoginController::PlayFabErrorLoggedIn(const std::u16string& errorMsg) {
    removeLoading();
    isPlayfabRegisterFailed = true;
    playfabErrorMsg = errorMsg;
    platform::engine::Log::warning("sign-in failed: " + platform::engine::toUtf8(errorMsg).substr(0, 200));
}

void SplashLoginController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = SplashLoginController;
    registry.add<C>("SplashLoginController")
        .field("registerWithEmailButton", &C::registerWithEmailButton)
        .field("facebookLoginButton", &C::facebookLoginButton)
        .field("emailLoginButton", &C::emailLoginButton)
        .field("guestLoginButton", &C::guestLoginButton)
        .field("emailRegisterButton", &C::emailRegisterButton)
        .field("loginButton", &C::loginButton)
        .field("loadingPrefab", &C::loadingPrefab)
        .field("loginButtonsHolder", &C::loginButtonsHolder)
        .field("registerWithEmailHolder", &C::registerWithEmailHolder)
        .field("loginWithEmailHolder", &C::loginWithEmailHolder)
        .field("registerEmail_InputField", &C::registerEmail_InputField)
        .field("registerEmailInfo_txt", &C::registerEmailInfo_txt)
        .field("registerPass_InputField", &C::registerPass_InputField)
        .field("registerPassInfo_txt", &C::registerPassInfo_txt)
        .field("registerConfirmPass_InputField", &C::registerConfirmPass_InputField)
        .field("registerConfirmPassInfo_txt", &C::registerConfirmPassInfo_txt)
        .field("loginEmail_InputField", &C::loginEmail_InputField)
        .field("loginEmailInfo_txt", &C::loginEmailInfo_txt)
        .field("loginPass_InputField", &C::loginPass_InputField)
        .field("loginPassInfo_txt", &C::loginPassInfo_txt)
        .field("registerAlertMsg_txt", &C::registerAlertMsg_txt)
        .field("loginAlertMsg_txt", &C::loginAlertMsg_txt)
        .field("activeButtonSide", &C::activeButtonSide)
        .field("activeButtonFill", &C::activeButtonFill)
        .field("inactiveButtonSide", &C::inactiveButtonSide)
        .field("inactiveButtonFill", &C::inactiveButtonFill)
        .field("registerButtonSides", &C::registerButtonSides)
        .field("registerButtonFill", &C::registerButtonFill)
        .method("registerWithEmailCloseClicked", &C::registerWithEmailCloseClicked)
        .method("loginWithEmailCloseClicked", &C::loginWithEmailCloseClicked)
        .method("onRegisterButtonClicked", &C::onRegisterButtonClicked)
        .method("onLoginButtonClicked", &C::onLoginButtonClicked)
        .method("onRegisterEmailChanged", &C::onRegisterEmailChanged)
        .method("onRegisterEmailEndEdit", &C::onRegisterEmailChanged)
        .method("onRegisterPassChanged", &C::onRegisterPassChanged)
        .method("onRegisterPassEndEdit", &C::onRegisterPassChanged)
        .method("onRegisterConfirmPassChanged", &C::onRegisterConfirmPassChanged)
        .method("onRegisterConfirmPassEndEdit", &C::onRegisterConfirmPassChanged)
        .method("onLoginEmailChanged", &C::onLoginEmailChanged)
        .method("onLoginEmailEndEdit", &C::onLoginEmailChanged)
        .method("onLoginPassChanged", &C::onLoginPassChanged)
        .method("onLoginPassEndEdit", &C::onLoginPassChanged);
}

}  // namespace tallowmir
