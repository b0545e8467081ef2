/*
 * Runs the rename pop-up from input to saved result. Opening it subscribes to the client's success
 * and error events, fades it in and starts a wait for the client. setPlayerName checks the input
 * and sends the request, and the answer comes back later through one of the two events. Success
 * stores the name, saves and closes, while an error shows its message and leaves the pop-up open
 * for another try.
 */
#include "menu/ChangePlayerNamePopUpController.h"

#include "backend/PlayFabManager.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "startup/Kriptirane.h"

namespace tallowmir {

namespace {
// Runs on the client, so it still happens when the pop-up has closed.
platform::engine::Routine saveUserDataLater(platform::engine::Ref<PlayFabManager> client) {
    // The client can disappear during this second, hence the check after the wait.
    co_await platform::engine::WaitSeconds{1};
    if (client) client->SetUserData();
}

bool isWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0xa0; }

}  // namespace

// Rules are tested in order and the first failure wins, so a missing connection hides any fault in
// the name. Outer white space is left out of the length only: " ab " has four characters but
// counts as two and is too short.
std::u16string ChangePlayerNamePopUpController::nameProblem(const std::u16string& name, bool signedIn) {
    if (!signedIn) return kNoConnection;
    if (name.find_first_of(u"<>/\\") != std::u16string::npos) return kInvalidInput;
    size_t begin = 0;
    size_t end = name.size();
    while (begin < end && isWhiteSpace(name[begin])) ++begin;
    while (end > begin && isWhiteSpace(name[end - 1])) --end;
    if (end - begin < 3) return kTooShort;
    return {};
}

// The subscriptions made here are keyed to this object and must be matched by the removals in
// onDisable.
void ChangePlayerNamePopUpController::onEnable() {
    engine().dontDestroyOnLoad(gameObject());
    startRoutine(findClient());
    PlayFabManager::PlayFabDisplayNameChangedSuccessfullEvent.add(
        *this, [this](const std::u16string& name) { displayNameChangedSuccessfull(name); });
    PlayFabManager::PlayFabErrorChangeDisplayNameEvent.add(*this, [this](const std::u16string& message) { displayNameError(message); });
    // Alpha is set to zero before the fade starts, so the pop-up begins invisible.
    if (auto* group = gameObject().getComponent<platform::ui::CanvasGroup>()) {
        group->alpha = 0;
        startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 1, alphaFadeTime, [] {}));
    }
    if (playerNameInputField) playerNameInputField->setText(GlobalVars::playerName());
    if (alert_txt) alert_txt->text.clear();
}

void ChangePlayerNamePopUpController::onDisable() {
    PlayFabManager::PlayFabDisplayNameChangedSuccessfullEvent.remove(*this);
    PlayFabManager::PlayFabErrorChangeDisplayNameEvent.remove(*this);
}

// The client may not exist yet when the pop-up opens, so this looks again each frame until it
// does.
platform::engine::Routine ChangePlayerNamePopUpController::findClient() {
    while (!PlayFabManager::Instance) co_await nextFrame();
    PlayFabManagerInst = PlayFabManager::Instance;
    if (!PlayFabManager::playFabIsLoggedIn() && alert_txt) alert_txt->text = kNoConnection;
}

void ChangePlayerNamePopUpController::setPlayerName() {
    const std::u16string name = playerNameInputField ? playerNameInputField->text() : std::u16string();
    // The kept pointer is compared with the current instance before it is used, so a client that
    // has since been replaced counts as not signed in.
    const bool signedIn = PlayFabManagerInst && PlayFabManager::Instance == PlayFabManagerInst && PlayFabManager::playFabIsLoggedIn();
    const std::u16string problem = nameProblem(name, signedIn);
    if (!problem.empty()) {
        if (alert_txt) alert_txt->text = problem;
        return;
    }
    // Clears an overlay left from an earlier request, so two never stack up. Either event handler
    // removes the new one.
    removeLoading();
    if (!LoadingPopUpPrefab.empty()) LoadingPopUpInst = engine().instantiate(LoadingPopUpPrefab);
    PlayFabManagerInst->changeDisplayName(name);
}

void ChangePlayerNamePopUpController::displayNameChangedSuccessfull(const std::u16string& newName) {
    removeLoading();
    GlobalVars::setPlayerName(newName);
    int changes = 0;
    // The count is kept as encoded text, so it is decoded, parsed, raised by one and encoded
    // again: a stored 2 becomes 3.
    GlobalVars::tryParseToInt(Kriptirane::dekriptirai(GlobalVars::playerNameChangedTimes), changes);
    GlobalVars::playerNameChangedTimes = Kriptirane::kriptirai(GlobalVars::intToString(changes + 1));
    // Saving comes after the name and the count are both set, so the save can include them.
    GlobalVars::SaveGameData();
    // The cloud write waits a second and does not depend on this pop-up staying open.
    if (PlayFabManager* client = PlayFabManager::Instance) client->startRoutine(saveUserDataLater(client));
    close();
}

void ChangePlayerNamePopUpController::displayNameError(const std::u16string& message) {
    removeLoading();
    if (alert_txt) alert_txt->text = message;
}

void ChangePlayerNamePopUpController::savePurchaseToCloud() {
    if (PlayFabManagerInst) PlayFabManagerInst->SetUserData();
}

void ChangePlayerNamePopUpController::cancelChangeName() { close(); }

void ChangePlayerNamePopUpController::hideCancelButton() {
    if (cancelBtn) cancelBtn->setActive(false);
}

// Can be called with no overlay present, which is why callers don't test for one.
void ChangePlayerNamePopUpController::removeLoading() {
    if (LoadingPopUpInst) LoadingPopUpInst->destroy();
    LoadingPopUpInst.reset();
}

// The flag lets only the first call through, so a second cancel during the fade can't start
// another one. Without a canvas group there is nothing to fade and the object is destroyed at
// once.
void ChangePlayerNamePopUpController::close() {
    if (isClosingStarted) return;
    isClosingStarted = true;
    removeLoading();
    platform::engine::Ref<ChangePlayerNamePopUpController> self = this;
    auto* group = gameObject().getComponent<platform::ui::CanvasGroup>();
    if (!group) {
        gameObject().destroy();
        return;
    }
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, alphaFadeTime, [self] {
        // The reference is checked because the pop-up may already be gone when the fade ends.
        if (self) self->gameObject().destroy();
    }));
}

void ChangePlayerNamePopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = ChangePlayerNamePopUpController;
    registry.add<C>("ChangePlayerNamePopUpController")
        .field("playerNameInputField", &C::playerNameInputField)
        .field("alert_txt", &C::alert_txt)
        .field("cancelBtn", &C::cancelBtn)
        .field("LoadingPopUpPrefab", &C::LoadingPopUpPrefab)
        .field("alphaFadeTime", &C::alphaFadeTime)
        .method("setPlayerName", &C::setPlayerName)
        .method("cancelChangeName", &C::cancelChangeName)
        .method("hideCancelButton", &C::hideCancelButton)
        .method("savePurchaseToCloud", &C::savePurchaseToCloud);
}

}  // namespace tallowmir
