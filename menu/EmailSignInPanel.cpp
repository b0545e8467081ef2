/*
 * Checks the registration and login fields of a sign-in panel and drives its alerts, submit
 * buttons and loading overlay. The edit handlers only store validity flags; checkFields() reads
 * these together with the current texts and sets alerts and buttons from them. beginSubmit()
 * records which way was taken, and that record later picks the alert for a failure that
 * PlayFabErrorLoggedIn() stores. A stored failure or offline notice takes precedence over the
 * field rules until an edit clears it in fieldEdited().
 */
#include "menu/EmailSignInPanel.h"

#include <vector>

#include "backend/FacebookController.h"
#include "backend/PlayFabManager.h"
#include "online/InternetCheckController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

namespace {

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

void setInteractable(platform::ui::Button* button, bool on) {
    if (button) button->interactable = on;
}

// Empty pieces are kept, so there is at least one piece: "a..b" split at "." gives "a", "" and
// "b", and an empty text gives one empty piece. The views point into text, whose characters must
// outlive them.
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

bool EmailSignInPanel::VerifyEmailAddress(std::u16string_view address) {
    std::vector<std::u16string_view> parts;
    for (std::u16string_view piece : split(address, u'@'))
        if (!piece.empty()) parts.push_back(piece);
    if (parts.size() != 2) return false;
    const auto domain = split(parts[1], u'.');
    // The size test has to come first: for a single piece size() - 2 would wrap around and index
    // far outside the vector.
    return domain.size() >= 2 && !domain[domain.size() - 1].empty() && !domain[domain.size() - 2].empty();
}

std::u16string EmailSignInPanel::typed(const Ref<platform::ui::InputField>& field) const {
    return field ? field->text() : std::u16string();
}

// The handlers capture a plain this, and *this is also the key by which unsubscribeSignInEvents()
// takes them out again. PlayFab and Facebook errors end in the same handler.
void EmailSignInPanel::subscribeSignInEvents() {
    PlayFabManager::PlayFabHasBeenLoggedInEvent.add(*this, [this] { PlayFabLoggedInNow(); });
    PlayFabManager::PlayFabErrorLoggedInEvent.add(*this, [this](const std::u16string& message) { PlayFabErrorLoggedIn(message); });
    FacebookController::FacebookErrorLoggedInEvent.add(*this, [this](const std::u16string& message) { PlayFabErrorLoggedIn(message); });
}

void EmailSignInPanel::unsubscribeSignInEvents() {
    PlayFabManager::PlayFabHasBeenLoggedInEvent.remove(*this);
    PlayFabManager::PlayFabErrorLoggedInEvent.remove(*this);
    FacebookController::FacebookErrorLoggedInEvent.remove(*this);
}

// Both submits start switched off; checkFields() turns one on once the flags of its fields are all
// true.
void EmailSignInPanel::prepareSubmits() {
    setInteractable(registerSubmit(), false);
    setInteractable(loginButton.get(), false);
    hideAlert(registerAlertMsg_txt);
    hideAlert(loginAlertMsg_txt);
}

// The order matters: offline notice, then failed sign-in, then the field rules. The first two
// return early, so the submit buttons keep their state while either is showing.
void EmailSignInPanel::checkFields(const CheckStyle& style) {
    if (offlineNotice) {
        showAlert(isRegisterClicked ? registerAlertMsg_txt : loginAlertMsg_txt, kNoConnection);
        return;
    }
    // PlayFabErrorLoggedIn() sets this flag for a failed login as well as a failed registration;
    // the clicked flags tell them apart. A failure that arrives before any submit has both clicked
    // flags false and falls through to the field rules.
    if (isPlayfabRegisterFailed && (isRegisterClicked || isLoginClicked)) {
        const Ref<platform::ui::Text>& alert = isRegisterClicked ? registerAlertMsg_txt : loginAlertMsg_txt;
        // Only a login can get the fixed text; a registration failure shows the back end's message
        // under either style.
        const std::u16string& message = !isRegisterClicked && style.fixedLoginFailure ? kLoginFailed : playfabErrorMsg;
        if (style.revealFailure)
            showAlert(alert, message);
        else if (alert)
            alert->text = message;
        return;
    }

    if (registerAlertMsg_txt) registerAlertMsg_txt->text.clear();
    const std::u16string email = typed(registerEmail_InputField);
    const std::u16string pass = typed(registerPass_InputField);
    const std::u16string confirm = typed(registerConfirmPass_InputField);
    if (email.empty() || pass.empty() || confirm.empty()) setInteractable(registerSubmit(), false);
    // The first broken rule wins, in the order e-mail, password, confirmation, and an empty field
    // raises no alert. A bad e-mail with a short password shows only kInvalidEmail. With a valid
    // e-mail and the other two fields empty no branch runs, and the submit stays off through the
    // emptiness test above.
    if (!isRegisterEmailValid && !email.empty()) {
        showAlert(registerAlertMsg_txt, kInvalidEmail);
        switchRegisterSubmit(false);
    } else if (!isRegisterPassValid && !pass.empty()) {
        showAlert(registerAlertMsg_txt, kShortPassword);
        switchRegisterSubmit(false);
    } else if (!isRegisterConfirmPassValid && !confirm.empty()) {
        showAlert(registerAlertMsg_txt, kConfirmMismatch);
        switchRegisterSubmit(false);
    } else if (isRegisterEmailValid && isRegisterPassValid && isRegisterConfirmPassValid) {
        switchRegisterSubmit(true);
        if (style.hideRegisterAlertWhenValid) hideAlert(registerAlertMsg_txt);
    }

    if (loginAlertMsg_txt) loginAlertMsg_txt->text.clear();
    const std::u16string loginEmail = typed(loginEmail_InputField);
    const std::u16string loginPass = typed(loginPass_InputField);
    if (loginEmail.empty() || loginPass.empty()) setInteractable(loginButton.get(), false);
    // Same order of rules as for registration, but the button is switched directly, and valid
    // fields leave the alert with its text cleared instead of hiding it.
    if (!isLoginEmailValid && !loginEmail.empty()) {
        showAlert(loginAlertMsg_txt, kInvalidEmail);
        setInteractable(loginButton.get(), false);
    } else if (!isLoginPassValid && !loginPass.empty()) {
        showAlert(loginAlertMsg_txt, kShortPassword);
        setInteractable(loginButton.get(), false);
    } else if (isLoginEmailValid && isLoginPassValid) {
        setInteractable(loginButton.get(), true);
    }
}

bool EmailSignInPanel::fieldEdited(const std::string& utf8, const Ref<platform::engine::GameObject>& hint, bool& valid,
                                   std::u16string& text) {
    isPlayfabRegisterFailed = false;
    offlineNotice = false;
    setShown(hint, false);
    text = platform::engine::fromUtf8(utf8);
    // For a text that is not empty, valid is left as it was; the calling handler then sets it by
    // its own rule.
    if (!text.empty()) return true;
    valid = false;
    setShown(hint, true);
    return false;
}

void EmailSignInPanel::onRegisterEmailChanged(const std::string& utf8) {
    std::u16string text;
    if (fieldEdited(utf8, registerEmailInfo_txt, isRegisterEmailValid, text)) isRegisterEmailValid = VerifyEmailAddress(text);
}

void EmailSignInPanel::onRegisterPassChanged(const std::string& utf8) {
    std::u16string text;
    if (!fieldEdited(utf8, registerPassInfo_txt, isRegisterPassValid, text)) return;
    // The length counts UTF-16 units and must be at least six: "12345" is too short, "123456"
    // passes.
    isRegisterPassValid = text.size() > 5;
    const std::u16string confirm = typed(registerConfirmPass_InputField);
    // A new password can break or restore an earlier match, so the confirmation is judged again
    // here: with "abcdef" in both fields, changing the password to "abcdefg" makes the
    // confirmation invalid. While the password is too short the old result stays, and
    // checkFields() reports the password first.
    if (isRegisterPassValid && !confirm.empty()) isRegisterConfirmPassValid = text == confirm;
}

void EmailSignInPanel::onRegisterConfirmPassChanged(const std::string& utf8) {
    std::u16string text;
    if (fieldEdited(utf8, registerConfirmPassInfo_txt, isRegisterConfirmPassValid, text))
        isRegisterConfirmPassValid = typed(registerPass_InputField) == text;
}

void EmailSignInPanel::onLoginEmailChanged(const std::string& utf8) {
    std::u16string text;
    if (fieldEdited(utf8, loginEmailInfo_txt, isLoginEmailValid, text)) isLoginEmailValid = VerifyEmailAddress(text);
}

void EmailSignInPanel::onLoginPassChanged(const std::string& utf8) {
    std::u16string text;
    if (fieldEdited(utf8, loginPassInfo_txt, isLoginPassValid, text)) isLoginPassValid = text.size() > 5;
}

bool EmailSignInPanel::beginSubmit(bool registration, PlayFabManager* client) {
    isPlayfabRegisterFailed = false;
    // From here on exactly one of the two flags is true, which is what checkFields() relies on to
    // choose the alert.
    isRegisterClicked = registration;
    isLoginClicked = !registration;
    if (!InternetCheckController::isInternetConnected || client == nullptr) {
        // The client would send nothing and answer nothing: no overlay that nothing would remove.
        offlineNotice = true;
        // The alert shows at once; offlineNotice makes checkFields() repeat it, where the field
        // rules would otherwise clear or replace the text on the next pass.
        showAlert(registration ? registerAlertMsg_txt : loginAlertMsg_txt, kNoConnection);
        return false;
    }
    showLoading();
    return true;
}

// An overlay still up is removed first, because LoadingPopUpInst can hold only one and a second
// would leave the first with nobody to destroy it. An empty template means no overlay.
void EmailSignInPanel::showLoading() {
    removeLoading();
    if (!loadingTemplate().empty()) LoadingPopUpInst = engine().instantiate(loadingTemplate());
}

void EmailSignInPanel::removeLoading() {
    if (LoadingPopUpInst) LoadingPopUpInst->destroy();
    LoadingPopUpInst.reset();
}

// Only stores the failure; the alert changes at the next checkFields(). The whole message is kept
// for display, while the log gets at most 200 bytes of its UTF-8 form.
void EmailSignInPanel::PlayFabErrorLoggedIn(const std::u16string& errorMsg) {
    removeLoading();
    isPlayfabRegisterFailed = true;
    playfabErrorMsg = errorMsg;
    platform::engine::Log::warning("sign-in failed: " + platform::engine::toUtf8(errorMsg).substr(0, 200));
}

// Each EndEdit name leads to the same handler as its Changed name, so leaving a field repeats its
// check and also clears a stored failure.
void EmailSignInPanel::registerType(platform::engine::ComponentRegistry& registry) {
    using C = EmailSignInPanel;
    registry.add<C>("EmailSignInPanel")
        .field("loginButton", &C::loginButton)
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
