// The cloud save: upload, load with its merge rule, and the three cloud status pop-ups.
#include <algorithm>

#include "backend/PlayFabManager.h"
#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"
#include "backend/UserDataRecord.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::BackendApi;
using platform::services::ServiceError;

namespace {

constexpr float kFadeSeconds = 0.5f;
// Both message times count from the moment the queue shows the pop-up, and the fade comes on top:
// a success message is up for about 1.5 + 0.5 = 2 seconds, an error for 1.85 + 0.5 = 2.35.
constexpr float kSuccessSeconds = 1.5f;
constexpr float kErrorSeconds = 1.85f;

// The save data is keyed and filled with UTF-16 text while the back end takes UTF-8 pairs, so keys
// and values are converted here for the private and the public upload alike.
std::vector<std::pair<std::string, std::string>> recordsOf(const CloudUserData& data) {
    std::vector<std::pair<std::string, std::string>> records;
    for (const auto& [key, value] : data) records.emplace_back(toUtf8(key), toUtf8(value));
    return records;
}

}  // namespace

// --- upload

void PlayFabManager::SetUserData(std::function<void()> callback) {
    GlobalVars::isThereChangeSinceLastCloudSave = false;
    if (!InternetCheckController::isInternetConnected || !playFabIsLoggedIn()) return;
    BackendApi* backend = api("UpdateUserData");
    if (backend == nullptr) return;
    getDisplayName();
    // Both stores write out their state before generateSaveDataForCloud() builds the upload below,
    // so what they save now is there to be picked up.
    if (HeroVisualData::Instance) HeroVisualData::Instance->saveVisualData();
    if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->saveVisualData();
    // The answer can arrive after this object is gone, so the handlers hold a reference and test
    // it before touching a member.
    Ref<PlayFabManager> self(this);
    // The save goes up in two requests: the private records first, then the public ones, started
    // from this request's success handler.
    backend->updateUserData(
        recordsOf(SaveDataForCloudInst.generateSaveDataForCloud()), BackendApi::Permission::Private,
        [self, callback = std::move(callback)] {
            if (!self) return;
            // The working pop-up is left alone here. The handlers of the public request close it
            // and show the result, so the player sees one message for both halves.
            self->setPublicData(true);
            // The callback runs once the private records are stored and does not wait for the
            // answer to the public request.
            if (callback) callback();
            GlobalVars::isThereChangeSinceLastCloudSave = false;
            GlobalVars::lastCloudSaveTime = GlobalVars::DateTimeParseToString(self->utcNow());
        },
        [self](const ServiceError& error) {
            Log::warning("cloud save failed: " + error.errorMessage);
            // The flag is global, so it is raised before the test of self and stays correct even
            // when the manager is gone.
            GlobalVars::isThereChangeSinceLastCloudSave = true;
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
        });
}

// showNotification governs the success message alone; a failure shows the error pop-up whatever
// was passed.
void PlayFabManager::setPublicData(bool showNotification) {
    BackendApi* backend = api("UpdateUserData");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->updateUserData(
        recordsOf(SaveDataForCloudInst.generateSaveDataForPublicCloud()), BackendApi::Permission::Public,
        [self, showNotification] {
            GlobalVars::resetInGameSaves();
            if (!self) return;
            self->destroyCloudIsWorking();
            if (showNotification) self->showCloudSuccessPopUp();
        },
        [self](const ServiceError& error) {
            Log::warning("public statistics not saved: " + error.errorMessage);
            // The private records may already be stored at this point, but a failed public half
            // marks the whole save as changed again.
            GlobalVars::isThereChangeSinceLastCloudSave = true;
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
        });
}

// --- load and merge

void PlayFabManager::GetUserData() {
    // The answer takes one of three ways: no records uploads the local state, a newer cloud copy
    // replaces it, and otherwise the local state is uploaded over the cloud.
    if (!InternetCheckController::isInternetConnected || !playFabIsLoggedIn()) return;
    BackendApi* backend = api("GetUserData");
    if (backend == nullptr) return;
    // Cleared only now that a load is really on its way; its answer, or its error, loads the texts again.
    if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->hasLoaded = false;
    getDisplayName();
    getCatalogItemsFromPlayfab();
    Ref<PlayFabManager> self(this);
    backend->getUserData(
        toUtf8(PlayFabId),
        [self](const std::vector<BackendApi::UserDataRecord>& records) {
            if (!self) return;
            if (records.empty()) {
                // With nothing to merge, the local state becomes the cloud copy.
                self->SetUserData();
                // A new account's balance is known only from its inventory.
                self->updateCurrency();
                // The hero screens wait for the catalogue too; empty texts give the defaults.
                if (HeroVisualData::Instance) HeroVisualData::Instance->loadVisualData();
                if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->loadVisualData();
                return;
            }
            // The complete map is built before the records are judged, because the loaders below
            // take the whole set and not single entries. A repeated key would keep its last value.
            CloudUserData data;
            for (const auto& record : records) data[fromUtf8(record.key)] = fromUtf8(record.value);
            // The cloud wins on either of two signs: a publicStats record is present, or its
            // savesMade is greater than the local one. The order of the records makes no
            // difference, since the flag is never lowered again.
            bool cloudIsNewer = false;
            for (const auto& record : records) {
                if (record.key == "publicStats") {
                    GlobalVars::loadPublicStats(u"publicStats", UserDataRecord{fromUtf8(record.value)});
                    cloudIsNewer = true;
                } else if (record.key == "savesMade") {
                    // A count that is not a whole number is treated as no newer copy.
                    const auto count = GlobalVars::parseToInt(fromUtf8(record.value));
                    // The comparison is strict. With 7 local saves a cloud count of 8 wins, while
                    // 7 or 6 does not, so on a tie the local state is kept and uploaded.
                    if (count && GlobalVars::savesMade < *count) cloudIsNewer = true;
                    if (!count) Log::warning("the cloud's save count is not a number: " + record.value);
                } else if (record.key == "specialRole") {
                    GlobalVars::specialRole = fromUtf8(record.value);
                }
            }
            // This part is taken from the cloud whichever side wins. It runs before the branch
            // below, so an upload from there is built after these values are in.
            self->SaveDataForCloudInst.loadImportantDataFromCloud(data);
            if (HeroVisualData::Instance) HeroVisualData::Instance->loadVisualData();
            if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->loadVisualData();
            if (cloudIsNewer) {
                self->SaveDataForCloudInst.loadSaveDataFromCloud(data);
                // In this branch no upload answers for the pop-ups, so they are handled here; in
                // the other one the handlers started by SetUserData() do it.
                self->destroyCloudIsWorking();
                self->showCloudSuccessPopUp();
            } else {
                self->SetUserData();
            }
            // What the back end recorded as bought counts even if the cloud record missed it.
            self->getOwnedItems([](const std::vector<std::string>& ids) {
                if (HeroVisualData::Instance) HeroVisualData::Instance->applyOwnedItems(ids);
                if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->applyOwnedItems(ids);
            });
            // When the balance arrives this calls SetUserData(), so even a load in which the cloud
            // won is followed by an upload.
            self->giveItemsFromUserInventoryInPF();
        },
        [self](const ServiceError& error) {
            Log::warning("cloud load failed: " + error.errorMessage);
            // The board page waits for its texts: the local ones come back.
            if (BoardUIVisualData::Instance) BoardUIVisualData::Instance->loadVisualData();
            if (!self) return;
            self->destroyCloudIsWorking();
            self->showCloudErrorPopUp();
        });
}

// --- pop-ups

PopUpQueueController::Ticket PlayFabManager::queuePopUp(const platform::engine::Template& popUp, int priority,
                                                        std::function<void(GameObject&)> onShown) {
    // Ticket 0 stands for "not queued"; showCloudPopUp() relies on it to keep such a ticket out of
    // its waiting list.
    if (!PopUpQueueController::Instance) {
        Log::warning("no pop-up queue: " + PopUpQueueController::templateName(popUp) + " is not shown");
        return 0;
    }
    return PopUpQueueController::Instance->addToQueue({popUp, std::move(onShown), priority, true});
}

void PlayFabManager::showCloudPopUp() {
    if (cloudIsWorkingPopUp.empty()) {
        Log::error("no cloud-working pop-up template");
        return;
    }
    Ref<PlayFabManager> self(this);
    // The handler needs its own ticket, but the number is known only after the handler has been
    // handed to the queue. The shared value is filled in afterwards and read when the pop-up is
    // shown.
    auto ticket = std::make_shared<PopUpQueueController::Ticket>(0);
    *ticket = queuePopUp(cloudIsWorkingPopUp, 2, [self, ticket](GameObject& shown) {
        if (!self) return;
        // Once shown, the entry is no longer waiting: it leaves the list, and
        // destroyCloudIsWorking() closes it through the instance instead of cancelling its ticket.
        std::erase(self->cloudWorkingTickets, *ticket);
        self->CloudIsWorkingPopUpInst = &shown;
    });
    if (*ticket != 0) cloudWorkingTickets.push_back(*ticket);
}

void PlayFabManager::showCloudSuccessPopUp() {
    if (cloudSuccessPopUp.empty()) {
        Log::error("no cloud-success pop-up template");
        return;
    }
    // While one success message is on screen, another request adds nothing to the queue.
    if (CloudSuccessPopUpInst) return;
    Ref<PlayFabManager> self(this);
    queuePopUp(cloudSuccessPopUp, 2, [self](GameObject& shown) {
        if (!self) return;
        self->CloudSuccessPopUpInst = &shown;
        // The timer starts in the shown handler, so time spent waiting in the queue does not
        // shorten the message.
        self->startRoutine(self->deleteAfter(kSuccessSeconds, true));
    });
}

void PlayFabManager::showCloudErrorPopUp() {
    if (cloudErrorPopUp.empty()) {
        Log::error("no cloud-error pop-up template");
        return;
    }
    if (CloudErrorPopUpInst) return;
    Ref<PlayFabManager> self(this);
    queuePopUp(cloudErrorPopUp, 9, [self](GameObject& shown) {
        if (!self) return;
        self->CloudErrorPopUpInst = &shown;
        self->startRoutine(self->deleteAfter(kErrorSeconds, false));
    });
}

platform::engine::Routine PlayFabManager::deleteAfter(float seconds, bool success) {
    co_await waitSeconds(seconds);
    if (success)
        deleteSuccessMsg();
    else
        deleteErrorMsg();
}

void PlayFabManager::deleteSuccessMsg() {
    if (CloudSuccessPopUpInst) destroyCloudSuccess();
    // Set even if the pop-up has already gone, and only after the display time has run out, not at
    // the moment the data was loaded.
    _playFabSaveLoaded = true;
}

void PlayFabManager::deleteErrorMsg() {
    if (CloudErrorPopUpInst) destroyCloudError();
}

// The reference is taken by value because the callers reset their member right after the call;
// this copy and the one in the callback carry the object through the fade.
void PlayFabManager::fadeOutAndDestroy(Ref<GameObject> popUp) {
    if (!popUp) return;
    Ref<platform::ui::CanvasGroup> group = popUp->getComponent<platform::ui::CanvasGroup>();
    // Without a canvas group there is no alpha to fade, so the pop-up goes at once.
    if (!group) {
        popUp->destroy();
        return;
    }
    group->alpha = 1;
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, kFadeSeconds, [popUp] {
        // Something else may have removed the object during the half second of fading.
        if (popUp) popUp->destroy();
    }));
}

void PlayFabManager::destroyCloudIsWorking() {
    if (CloudIsWorkingPopUpInst) {
        fadeOutAndDestroy(CloudIsWorkingPopUpInst);
        // Reset at once, so a second call during the fade does not start another one on the same
        // pop-up and goes on to the waiting tickets instead.
        CloudIsWorkingPopUpInst.reset();
        return;
    }
    // The answer came before the queue showed its pop-up: the waiting entry goes, or it would be shown
    // with nothing left to take it down and hold the queue for the rest of the run.
    while (!cloudWorkingTickets.empty()) {
        // Oldest first, and one successful cancel ends the call, so one answer takes away one
        // waiting entry. With tickets 4 and 5, if cancel(4) returns false it is dropped and 5 is
        // tried.
        const auto ticket = cloudWorkingTickets.front();
        cloudWorkingTickets.erase(cloudWorkingTickets.begin());
        if (PopUpQueueController::Instance && PopUpQueueController::Instance->cancel(ticket)) return;
    }
}

void PlayFabManager::destroyCloudSuccess() {
    fadeOutAndDestroy(CloudSuccessPopUpInst);
    CloudSuccessPopUpInst.reset();
}

void PlayFabManager::destroyCloudError() {
    fadeOutAndDestroy(CloudErrorPopUpInst);
    CloudErrorPopUpInst.reset();
}

}  // namespace tallowmir
