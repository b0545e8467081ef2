/*
 * Declares the sign-in overlay as a specialisation of the e-mail panel: the base works through a
 * few overridden hooks, while this class adds the scene references, the window switching and its
 * own lifetime. The references are public so that registerType can expose them by name. Two
 * private flags keep the touch block and the closing fade from happening twice.
 */
#pragma once

#include <string>
#include <vector>

#include "menu/EmailSignInPanel.h"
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
}  // namespace platform::ui

namespace tallowmir {

// The sign-in overlay over the main menu: register or log in by e-mail, the social network, or a guest
// account. It only checks the fields and calls the back-end client, shows progress and errors, and goes
// once the sign-in event arrives.
class SplashLoginController : public EmailSignInPanel {
public:
    static constexpr const char* kTemplatePath = "Prefabs/MainMenu/SplashLoginPopUp";

    // Set by the first overlay to be enabled and cleared when that one is destroyed; it stays set
    // while the overlay is merely inactive.
    static inline platform::engine::Ref<SplashLoginController> instance;

    platform::engine::Ref<platform::ui::Button> registerWithEmailButton;
    platform::engine::Ref<platform::ui::Button> facebookLoginButton;
    platform::engine::Ref<platform::ui::Button> emailLoginButton;
    platform::engine::Ref<platform::ui::Button> guestLoginButton;
    platform::engine::Ref<platform::ui::Button> emailRegisterButton;
    platform::engine::Template loadingPrefab;
    // Fades out when an e-mail window opens and back in when it closes, but stays active
    // throughout; the two window holders below are also switched on and off.
    platform::engine::Ref<platform::ui::CanvasGroup> loginButtonsHolder;
    platform::engine::Ref<platform::ui::CanvasGroup> registerWithEmailHolder;
    platform::engine::Ref<platform::ui::CanvasGroup> loginWithEmailHolder;
    // These four strings are assigned straight to the images' sprites: the active pair when
    // registering is possible, the inactive pair when it is not.
    std::string activeButtonSide;
    std::string activeButtonFill;
    std::string inactiveButtonSide;
    std::string inactiveButtonFill;
    std::vector<platform::engine::Ref<platform::ui::Image>> registerButtonSides;
    platform::engine::Ref<platform::ui::Image> registerButtonFill;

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

    void PlayFabLoggedInNow() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    // These overrides hand the base panel this overlay's loading template and register button, and
    // route its on/off switch to the sprite change.
    const platform::engine::Template& loadingTemplate() const override { return loadingPrefab; }
    platform::ui::Button* registerSubmit() const override { return emailRegisterButton.get(); }
    void switchRegisterSubmit(bool on) override { registerButtonInteractible(on); }

private:
    void openWindow(const platform::engine::Ref<platform::ui::CanvasGroup>& window);
    void closeClicked(const platform::engine::Ref<platform::ui::CanvasGroup>& window);
    void releaseTouchBlock();
    platform::engine::Routine waitForStartUpDecision();

    // True from raising the menu's flag until lowering it; it keeps its value while the overlay is
    // disabled.
    bool blockRaised = false;
    // Set when the closing starts and not reset, as the object is destroyed at the end of it.
    bool closing = false;
};

}  // namespace tallowmir
