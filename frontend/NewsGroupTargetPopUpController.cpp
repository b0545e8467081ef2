/*
 * Runs the group-gift pop-up from its fade in to its fade out. loadData copies the gift's record,
 * sets the buttons for a player without a connection and fetches the large picture. However that
 * request ends, isEverythingLoaded becomes true, and update may then notice a later connection and
 * load the same record again. The pop-up owns the sprite named by infoSprite until a newer picture
 * replaces it or the pop-up is destroyed. Closing fades out first and destroys the object when the
 * fade calls back.
 */
#include "frontend/NewsGroupTargetPopUpController.h"

#include "backend/PlayFabManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/NewsGroupGiftTargetController.h"
#include "frontend/NewsWebRequests.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RuntimeSprites.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

// A missing manager counts as not signed in. The connection is a separate question, which callers
// put to GlobalVars.
bool NewsGroupTargetPopUpController::isSignedIn() { return PlayFabManager::Instance && PlayFabManager::Instance->loggedIn_PlayFab; }

void NewsGroupTargetPopUpController::onEnable() {
    if (!canvasGroup) return;
    // Alpha is put to 0 first so that the fade in begins from a fully transparent pop-up each time
    // it is enabled.
    canvasGroup->alpha = 0;
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(canvasGroup, 1, alphaFadeTime, {}));
}

void NewsGroupTargetPopUpController::start() {
    // The item hands its record over right after making the pop-up; a picture that came before the first
    // frame keeps its flag.
    if (dataGiven) return;
    // Reached when no record was handed over. No request is running then, so isEverythingLoaded
    // stays false and update does nothing.
    isEverythingLoaded = false;
    isPlayfabConnected = GlobalVars::isPlayFabConnected();
    isPlayfabReady = isSignedIn();
}

void NewsGroupTargetPopUpController::update() {
    // Waits until the first load has ended, and stops for good once a connection has been seen.
    if (isPlayfabConnected || !isEverythingLoaded) return;
    isPlayfabConnected = GlobalVars::isPlayFabConnected();
    if (!isPlayfabConnected) return;
    isPlayfabReady = isSignedIn();
    // The record passed is this object's own member, so the copy in loadData is a self-assignment,
    // which leaves its strings and vector unchanged. The picture is fetched again, and the old one
    // stays until the new one has arrived.
    if (isPlayfabReady) loadData(groupGiftTargetsList, NewsGroupGiftTargetControllerInst.get());
}

void NewsGroupTargetPopUpController::loadData(const NewsGroupGiftTargetActionsList& groupGiftData,
                                              NewsGroupGiftTargetController* newsGroupGiftTargetContr) {
    // Tells start to leave the flags alone, since it may run after this call and would otherwise
    // reset isEverythingLoaded.
    dataGiven = true;
    groupGiftTargetsList = groupGiftData;
    NewsGroupGiftTargetControllerInst = newsGroupGiftTargetContr;
    if (GlobalVars::isPlayFabConnected()) {
        isPlayfabConnected = true;
        isPlayfabReady = isSignedIn();
    } else {
        if (registerButton) registerButton->setActive(true);
        if (signNowButton) signNowButton->setActive(false);
        if (alert_txt) alert_txt->text.clear();
    }
    platform::engine::Ref<NewsGroupTargetPopUpController> self(this);
    // An empty address (no data arrived) fails quietly, on a later frame as a failed download does.
    if (groupGiftTargetsList.bigInfoPictureURL.empty()) {
        startRoutine(markLoadedNextFrame());
        return;
    }
    NewsWebRequests::requestPicture(
        groupGiftTargetsList.bigInfoPictureURL,
        [self](const std::string& bytes) {
            if (!self) return;
            if (auto sprite = platform::ui::RuntimeSprites::of(self->engine()).createFromBytes(bytes, "the group gift's picture")) {
                // The old sprite must go before infoSprite is overwritten, or its name would be
                // lost. This happens once the new sprite exists, so bytes that make no picture
                // leave the old one in place.
                self->releaseInfoPicture();
                self->infoSprite = *sprite;
                if (self->infoImage) {
                    self->infoImage->sprite = *sprite;
                    self->infoImage->gameObject().transform().setLocalScale({1, 1, 1});
                }
            }
            // Means that the request has ended, not that a picture is shown: it is also set for
            // bytes that make no sprite, and the failure callback sets it too. Otherwise update
            // would never look for a late connection.
            self->isEverythingLoaded = true;
        },
        [self](const std::string&) {
            if (self) self->isEverythingLoaded = true;
        });
}

platform::engine::Routine NewsGroupTargetPopUpController::markLoadedNextFrame() {
    co_await nextFrame();
    isEverythingLoaded = true;
}

void NewsGroupTargetPopUpController::registerClicked() {
    // An existing connection leaves nothing to register. Otherwise the menu is told to open for
    // registering, if its template builds.
    if (GlobalVars::isPlayFabConnected()) return;
    if (platform::engine::GameObject* panel = engine().instantiate(kRegisterTemplate)) panel->sendMessage("mustRegister", true);
}

void NewsGroupTargetPopUpController::signForGift() {}

void NewsGroupTargetPopUpController::shareClicked() {
    // Disabled before the request goes out, so a second tap cannot start another download while
    // the first is running.
    if (shareButton) shareButton->interactable = false;
    platform::engine::Ref<NewsGroupTargetPopUpController> self(this);
    NewsWebRequests::requestPicture(
        groupGiftTargetsList.sharePictureURL_Android,
        [self](const std::string& bytes) {
            if (!self) return;
            platform::ui::RuntimeSprites& sprites = platform::ui::RuntimeSprites::of(self->engine());
            // This sprite is a step between the downloaded bytes and the PNG file. It is never
            // shown, so a local name is enough to own it.
            const std::optional<std::string> picture = sprites.createFromBytes(bytes, "the share picture");
            if (!picture) return;
            const std::string folder = platform::engine::Application::of(self->engine()).temporaryCachePath();
            if (folder.empty()) Log::error("no temporary cache folder: the share picture is not written");
            else if (sprites.writePng(*picture, folder + kSharedPictureFile)) Log::info("share picture written to " + folder + kSharedPictureFile);
            // Runs whether or not the file was written, because nothing else holds this sprite.
            sprites.release(*picture);
        },
        [](const std::string& reason) { Log::warning("the share picture did not arrive: " + reason); });
}

void NewsGroupTargetPopUpController::signingReturnedFromPlayfab() { startRoutine(afterSigning()); }

platform::engine::Routine NewsGroupTargetPopUpController::afterSigning() {
    co_await waitSeconds(1);
    // The loading pop-up may not exist or may be gone already. closePopUp comes last in this
    // routine because, without a canvas group, it destroys this object at once.
    if (LoadingPopUpInst) LoadingPopUpInst->destroy();
    if (NewsGroupGiftTargetControllerInst) NewsGroupGiftTargetControllerInst->reloadLeaderboard();
    engine().instantiate(groupGiftSignedEffectPrefab);
    closePopUp();
}

void NewsGroupTargetPopUpController::closePopUp() {
    if (!gameObject().activeInHierarchy()) return;
    // With nothing to fade, the object is destroyed directly.
    if (!canvasGroup) {
        gameObject().destroy();
        return;
    }
    // A second tap during the fade would start another fade and another destroy, so the first call
    // wins.
    if (isClosingStarted) return;
    isClosingStarted = true;
    platform::engine::Ref<NewsGroupTargetPopUpController> self(this);
    // The object lives until the fade has ended; onDestroy then releases the large picture.
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(canvasGroup, 0, alphaFadeTime, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void NewsGroupTargetPopUpController::releaseInfoPicture() {
    if (infoSprite.empty()) return;
    if (auto* sprites = platform::ui::RuntimeSprites::find(engine())) sprites->release(infoSprite);
    // Cleared so that a later call finds nothing to release and the same sprite is not released
    // twice.
    infoSprite.clear();
}

void NewsGroupTargetPopUpController::onDestroy() { releaseInfoPicture(); }

void NewsGroupTargetPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsGroupTargetPopUpController>("NewsGroupTargetPopUpController")
        .field("infoImage", &NewsGroupTargetPopUpController::infoImage)
        .field("registerButton", &NewsGroupTargetPopUpController::registerButton)
        .field("signNowButton", &NewsGroupTargetPopUpController::signNowButton)
        .field("shareButton", &NewsGroupTargetPopUpController::shareButton)
        .field("alert_txt", &NewsGroupTargetPopUpController::alert_txt)
        .field("groupGiftSignedEffectPrefab", &NewsGroupTargetPopUpController::groupGiftSignedEffectPrefab)
        .field("LoadingPopUpPrefab", &NewsGroupTargetPopUpController::LoadingPopUpPrefab)
        .field("canvasGroup", &NewsGroupTargetPopUpController::canvasGroup)
        .field("alphaFadeTime", &NewsGroupTargetPopUpController::alphaFadeTime)
        .method("registerClicked", &NewsGroupTargetPopUpController::registerClicked)
        .method("signForGift", &NewsGroupTargetPopUpController::signForGift)
        .method("shareClicked", &NewsGroupTargetPopUpController::shareClicked)
        .method("closePopUp", &NewsGroupTargetPopUpController::closePopUp);
}

}  // namespace tallowmir
