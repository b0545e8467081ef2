/*
 * Loads the pictures of a group gift's targets one after another and builds an object under the
 * holder for each. The list must be filled before convertData, which starts at the first target; a
 * picture that arrives builds its object, moves loadActionNum on and asks for the next. After the
 * last one isEverythingLoaded is set, and update then watches for a connection that was not there
 * yet. A tap hands the list to a new pop-up.
 */
#include "frontend/NewsGroupGiftTargetController.h"

#include "backend/PlayFabManager.h"
#include "frontend/NewsGiftTargetRepresenterController.h"
#include "frontend/NewsGroupTargetPopUpController.h"
#include "frontend/NewsWebRequests.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RuntimeSprites.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

void NewsGroupGiftTargetController::start() {
    isEverythingLoaded = false;
    isPlayfabConnected = GlobalVars::isPlayFabConnected();
    isPlayfabReady = NewsGroupTargetPopUpController::isSignedIn();
}

// Polls from the end of loading until a connection is first seen. isPlayfabConnected then stays
// true, so this path starts the reload at most once.
void NewsGroupGiftTargetController::update() {
    if (isPlayfabConnected || !isEverythingLoaded) return;
    isPlayfabConnected = GlobalVars::isPlayFabConnected();
    if (!isPlayfabConnected) return;
    isPlayfabReady = NewsGroupTargetPopUpController::isSignedIn();
    if (isPlayfabReady) reloadLeaderboard();
}

void NewsGroupGiftTargetController::convertData() {
    // loadTarget indexes the list without a check of its own, so an empty list has to stop here.
    if (groupGiftTargetsList.newsGroupGiftTargetsList.empty()) return;
    loadActionNum = 0;
    loadTarget();
}

void NewsGroupGiftTargetController::loadTarget() {
    // The answer can come after the item is destroyed, so the callback tests this reference before
    // it touches the item.
    platform::engine::Ref<NewsGroupGiftTargetController> self(this);
    NewsWebRequests::requestPicture(
        groupGiftTargetsList.newsGroupGiftTargetsList[loadActionNum].targetImage,
        [self](const std::string& bytes) {
            if (self) self->targetArrived(bytes);
        },
        [](const std::string& reason) { Log::warning("a group-gift target's picture did not arrive: " + reason); });
}

void NewsGroupGiftTargetController::targetArrived(const std::string& bytes) {
    auto& sprites = platform::ui::RuntimeSprites::of(engine());
    const std::optional<std::string> sprite = sprites.createFromBytes(bytes, "group-gift target " + std::to_string(loadActionNum + 1));
    if (!sprite) return;
    platform::engine::GameObject* made = engine().instantiate(NewsGiftTargetRepresenterPrefab, targetsHolder.get());
    auto* target = made ? made->getComponentInChildren<NewsGiftTargetRepresenterController>(true) : nullptr;
    if (!target) {
        // No image has taken the sprite yet. Without this release its name would be lost when the
        // method returns, and nothing could free it later.
        sprites.release(*sprite);
        Log::error("the group-gift target template does not build");
        return;
    }
    made->transform().setLocalScale({1, 1, 1});
    made->setName(made->name() + "_" + std::to_string(loadActionNum + 1));
    if (target->giftImage) target->giftImage->sprite = *sprite;
    // The goal is read with the index of the target just built, so this has to come before the
    // increment below.
    target->finalGoalNum = groupGiftTargetsList.newsGroupGiftTargetsList[loadActionNum].targetGoalNum;
    if (target->goalProgressText) target->goalProgressText->text = u"Loading...";
    if (target->signNowButtonText) target->signNowButtonText->text = u"Loading...";
    // With three targets the index goes from 2 to 3 after the last one, and the chain ends because
    // 3 is not below the size.
    ++loadActionNum;
    if (loadActionNum < static_cast<int>(groupGiftTargetsList.newsGroupGiftTargetsList.size())) {
        loadTarget();
    } else if (GlobalVars::isPlayFabConnected()) {
        isPlayfabConnected = GlobalVars::isPlayFabConnected();
        isPlayfabReady = NewsGroupTargetPopUpController::isSignedIn();
        isEverythingLoaded = true;
        startRoutine(waitForBoard());
    } else {
        if (target->goalProgressText) target->goalProgressText->text = u"PLEASE REGISTER";
        if (target->signNowButtonText) target->signNowButtonText->text = u"Create Account";
        // Set without a connection too, since update does not look for one until this is true.
        isEverythingLoaded = true;
    }
}

void NewsGroupGiftTargetController::reloadLeaderboard() {
    if (GlobalVars::isPlayFabConnected()) startRoutine(waitForBoard());
}

platform::engine::Routine NewsGroupGiftTargetController::waitForBoard() {
    // The sign-up counts would be read here; no board holds them, so the wait ends without effect.
    co_await waitUntil([] { return NewsGroupTargetPopUpController::isSignedIn(); });
}

void NewsGroupGiftTargetController::onNewsTargetClicked() {
    platform::engine::GameObject* made = engine().instantiate(kPopUpTemplate);
    // The pop-up copies the list and keeps a reference to this item, through which it calls
    // reloadLeaderboard after a signing.
    if (auto* popUp = made ? made->getComponentInChildren<NewsGroupTargetPopUpController>(true) : nullptr)
        popUp->loadData(groupGiftTargetsList, this);
}

void NewsGroupGiftTargetController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsGroupGiftTargetController>("NewsGroupGiftTargetController")
        .field("infoImage", &NewsGroupGiftTargetController::infoImage)
        .field("NewsGiftTargetRepresenterPrefab", &NewsGroupGiftTargetController::NewsGiftTargetRepresenterPrefab)
        .field("targetsHolder", &NewsGroupGiftTargetController::targetsHolder)
        .method("onNewsTargetClicked", &NewsGroupGiftTargetController::onNewsTargetClicked);
}

}  // namespace tallowmir
