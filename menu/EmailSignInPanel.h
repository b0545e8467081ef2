#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class InputField;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class PlayFabManager;

// What both sign-in panels share: the e-mail registration and login fields with their hints and alerts,
// the field rules and their messages, the submit buttons' states, the loading overlay, and the sign-in
// events they listen to. A panel chooses how a failure shows and how its registration submit looks.
class EmailSignInPanel : public platform::engine::Behaviour {
public:
    static inline const std::u16string kInvalidEmail = u"The email entered is not valid!";
    static inline const std::u16string kShortPassword = u"The password entered is too short!";
    static inline const std::u16string kConfirmMismatch = u"Confirm password is not matching!";
    static inline const std::u16string kLoginFailed = u"Invalid email adress or password";
    static inline const std::u16string kNoConnection = u"There is no connection with the server! Try again Later.";

    platform::engine::Ref<platform::ui::Button> loginButton;
    platform::engine::Ref<platform::engine::GameObject> LoadingPopUpInst;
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

    void onRegisterEmailChanged(const std::string& text);
    void onRegisterPassChanged(const std::string& text);
    void onRegisterConfirmPassChanged(const std::string& text);
    void onLoginEmailChanged(const std::string& text);
    void onLoginPassChanged(const std::string& text);

    virtual void PlayFabLoggedInNow() = 0;
    void PlayFabErrorLoggedIn(const std::u16string& errorMsg);

    // The shared fields and field handlers; each panel's own registration extends it.
    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    // How a panel shows a sign-in failure and treats its registration alert.
    struct CheckStyle {
        // The login alert reads kLoginFailed whatever the back end answered.
        bool fixedLoginFailure = false;
        // The failed way's alert is made visible (else only its text changes).
        bool revealFailure = false;
        // All three registration fields valid hides the registration alert.
        bool hideRegisterAlertWhenValid = false;
    };

    virtual const platform::engine::Template& loadingTemplate() const = 0;
    virtual platform::ui::Button* registerSubmit() const = 0;
    // The registration submit goes on or off, with whatever look the panel gives it.
    virtual void switchRegisterSubmit(bool on) = 0;

    // The per-frame field check: a failure or the offline notice first, else the registration and login blocks.
    void checkFields(const CheckStyle& style);
    void subscribeSignInEvents();
    void unsubscribeSignInEvents();
    void prepareSubmits();

    // The common start of a registration or login: the failure is cleared and the way remembered; offline
    // (or without a client) the alert says so and false comes back, else the loading overlay shows.
    bool beginSubmit(bool registration, PlayFabManager* client);
    std::u16string typed(const platform::engine::Ref<platform::ui::InputField>& field) const;
    void showLoading();
    void removeLoading();

    // A submit found no connection; shown until a field is edited.
    bool offlineNotice = false;

private:
    // An edit clears a shown failure and the field's hint; an empty text marks the field invalid, shows the
    // hint and returns false, so only a text to check comes back.
    bool fieldEdited(const std::string& utf8, const platform::engine::Ref<platform::engine::GameObject>& hint, bool& valid,
                     std::u16string& text);
};

}  // namespace tallowmir
