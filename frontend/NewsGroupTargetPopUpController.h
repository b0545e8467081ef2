#pragma once

#include <string>

#include "frontend/NewsGroupGiftTargetActionsList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class NewsGroupGiftTargetController;

// The group-gift pop-up: the gift's large picture, a button to register (without an account) and a share
// button that saves the share picture as "shared img.png" in the temporary cache folder. Signing up does
// nothing; the back end's sign-up answers are never listened to.
class NewsGroupTargetPopUpController : public platform::engine::Behaviour {
public:
    static constexpr const char* kSharedPictureFile = "shared img.png";
    static constexpr const char* kRegisterTemplate = "Prefabs/RegisterOrLoginMenuCanvas";

    platform::engine::Ref<platform::ui::Image> infoImage;
    platform::engine::Ref<platform::engine::GameObject> registerButton;
    platform::engine::Ref<platform::engine::GameObject> signNowButton;
    platform::engine::Ref<platform::ui::Button> shareButton;
    platform::engine::Ref<platform::ui::Text> alert_txt;
    platform::engine::Template groupGiftSignedEffectPrefab;
    platform::engine::Template LoadingPopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> LoadingPopUpInst;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;

    platform::engine::Ref<NewsGroupGiftTargetController> NewsGroupGiftTargetControllerInst;
    NewsGroupGiftTargetActionsList groupGiftTargetsList;
    float alphaFadeTime = 0.5f;
    bool isClosingStarted = false;
    bool isPlayfabConnected = false;
    bool isPlayfabReady = false;
    bool isEverythingLoaded = false;

    // Whether the back-end client is signed in.
    static bool isSignedIn();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void loadData(const NewsGroupGiftTargetActionsList& groupGiftData, NewsGroupGiftTargetController* newsGroupGiftTargetContr);
    void registerClicked();
    void signForGift();
    void shareClicked();
    void signingReturnedFromPlayfab();
    void closePopUp();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void releaseInfoPicture();
    platform::engine::Routine afterSigning();
    platform::engine::Routine markLoadedNextFrame();

    std::string infoSprite;
    bool dataGiven = false;
};

}  // namespace tallowmir
