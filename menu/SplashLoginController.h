#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Text;
}  // namespace platform::ui

namespace tallowmir {

// The sign-in overlay over the main menu: register or log in by e-mail, the social network, or a guest
// account. It only checks the fields and calls the back-end client, shows progress and errors, and goes
// once the sign-in event arrives.
class SplashLoginController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/MainMenu/SplashLoginPopUp";
    static inline const std::u16string kInvalidEmail = u"The email entered is not valid!";
    static inline const std::u16string kShortPassword = u"The password entered is too short!";
    static inline const std::u16string kConfirmMismatch = u"Confirm password is not matching!";
    static inline const std::u16string kLoginFailed = u"Invalid email adress or password";
    static inline const std::u16string kNoConnection = u"There is no connection with the server! Try again Later.";

    static inline platform::engine::Ref<SplashLoginController> instance;

    platform::engine::Ref<platform::ui::Button> registerWithEmailButton;
    platform::engine::Ref<platform::ui::Button> facebookLoginButton;
    platform::engine::Ref<platform::ui::Button> emailLoginButton;
    platform::engine::Ref<platform::ui::Button> guestLoginButton;
    platform::engine::Ref<platform::ui::Button> emailRegisterButton;
    platform::engine::Ref<platform::ui::Button> loginButton;
    platform::engine::Template loadingPrefab;
    platform::engine::Ref<platform::engine::GameObject> LoadingPopUpInst;
    platform::engine::Ref<platform::ui::CanvasGroup> loginButtonsHolder;
    platform::engine::Ref<platform::ui::CanvasGroup> registerWithEmailHolder;
    platform::engine::Ref<platform::ui::CanvasGroup> loginWithEmailHolder;
    platform::engine::Ref<platform::ui::InputField> registerEmail_InputField;
    platform::engine::Ref<platform::engine::GameObject> registerEmailInfo_txt;
    platform::engine::Ref<platform::ui::InputField> registerPass_InputField;
    platform::engine::Ref<platform::engine::GameObject> registerPassInfo_txt;
    platform::engine::Ref<platform::ui::InputField> registerConfirmPass_InputField;
    platform::engine::Ref<platform::engine::GameObject> registerConfirmPassInfo_txt;
    platform::engine::Ref<platform::ui::InputField> loginEmail_InputField;
    platform::engine::Ref<platform::engine::GameObject> loginEmailInfo_txt;
    platform::engine::Ref<platform::ui::InputField> loginPass_InputField;
    platform::engine::Ref<platform::engine::GameObject> loginPassInfo_txt;
    platform::engine::Ref<platform::ui::Text> registerAlertMsg_txt;
    platform::engine::Ref<platform::ui::Text> loginAlertMsg_txt;
    std::string activeButtonSide;
    std::string activeButtonFill;
    std::string inactiveButtonSide;
    std::string inactiveButtonFill;
    std::vector<platform::engine::Ref<platform::ui::Image>> registerButtonSides;
    platform::engine::Ref<platform::ui::Image> registerButtonFill;

    bool isLoginEmailValid = false;
    bool isLoginPassValid = false;
    bool isPlayfabRegisterFailed = false;
    bool isRegisterEmailValid = false;
    bool isRegisterPassValid = false;
    bool isRegisterConfirmPassValid = false;
    bool isRegisterClicked = false;
    bool isLoginClicked = false;
    std::u16string playfabErrorMsg;

    // Split at "@" (empty pieces dropped): exactly two; the domain's last two "."-pieces both non-empty.
    static bool VerifyEmailAddress(std::u16string_view address);

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void registerWithEmailClicked();
    void loginWithEmailClicked();
    void registerWithEmailCloseClicked();
    void loginWithEmailCloseClicked();
    void guestLoginButtonHandler();
    void loginWithFacebookClicked();
    void onRegisterButtonClicked();
    void onLoginButtonClicked();
    void registerButtonInteractible(bool on);

    void onRegisterEmailChanged(const std::string& text);
    void onRegisterPassChanged(const std::string& text);
    void onRegisterConfirmPassChanged(const std::string& text);
    void onLoginEmailChanged(const std::string& text);
    void onLoginPassChanged(const std::string& text);

    void PlayFabLoggedInNow();
    void PlayFabErrorLoggedIn(const std::u16string& errorMsg);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void openWindow(const platform::engine::Ref<platform::ui::CanvasGroup>& window);
    void closeClicked(const platform::engine::Ref<platform::ui::CanvasGroup>& window);
    void showLoading();
    void removeLoading();
    // Sends nothing while offline: the alert says so instead of an overlay that nothing would remove.
    bool online(const platform::engine::Ref<platform::ui::Text>& alert);
    void releaseTouchBlock();
    platform::engine::Routine waitForStartUpDecision();

    bool blockRaised = false;
    bool closing = false;
    // A submit found no connection; shown until a field is edited.
    bool offlineNotice = false;
};

}  // namespace tallowmir
