#pragma once

#include "menu/EmailSignInPanel.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
}

namespace tallowmir {

class FacebookController;
class PlayFabManager;

// The account panel opened from the menu (the statistics pop-up's login, the profile plate, the group gift):
// e-mail registration, e-mail login or the social network, no guest. Each time it is enabled it first signs
// in by itself with what the device keeps; it closes itself once a sign-in arrives.
class RegisterOrLoginUserMenuController : public EmailSignInPanel {
public:
    static constexpr const char* kTemplatePath = "Prefabs/RegisterOrLoginMenuCanvas";

    platform::engine::Ref<platform::ui::Button> registerButton;
    platform::engine::Ref<platform::engine::GameObject> mustRegisterInfo_txt;
    platform::engine::Template LoadingPopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> loginWithEmailHolder;
    platform::engine::Ref<platform::engine::GameObject> registerWithEmailHolder;
    platform::engine::Ref<PlayFabManager> PlayFabManagerInst;
    platform::engine::Ref<FacebookController> FacebookControllerInst;
    float alphaFadeTime = 0.5f;
    bool isClosingStarted = false;
    bool onDestroyGoToMainMenu = false;

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Called right after the panel is made, by a screen that needs an account.
    void mustRegister(bool goToMainMenu);
    // Removes the loading overlay and closes the panel (after its fade-out, when it has an alpha group).
    void DestroyMe();

    void loginWithFacebookClicked();
    void onRegisterButtonClicked();
    void onLoginButtonClicked();
    void onLoginWithEmailButtonClicked();
    void onLoginWithEmailCrossButtonClicked();

    void PlayFabLoggedInNow() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    const platform::engine::Template& loadingTemplate() const override { return LoadingPopUpPrefab; }
    platform::ui::Button* registerSubmit() const override { return registerButton.get(); }
    void switchRegisterSubmit(bool on) override;

private:
    platform::engine::Routine automaticSignIn();
    platform::engine::Routine destroyOnceTheMenuIsBack();
    void finishClosing();
    void releaseTouchBlock();

    bool blockRaised = false;
};

}  // namespace tallowmir
