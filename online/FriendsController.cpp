/*
 * Builds the friends page from four parallel lists and starts invitations. The page registers
 * itself with the chat controller on waking; each populateFriends call replaces the lists, removes
 * the old plates and adds new ones, online friends first. Adding a plate also wires its invite
 * click and starts its picture download, whose answer comes later and is matched against
 * downloadRound. The names set the number of plates, and where another list is shorter the friend
 * counts as offline, without id or without picture.
 */
#include "online/FriendsController.h"

#include "frontend/AudioManager.h"
#include "frontend/LocalizationDataDictionary.h"
#include "menu/MenuCanvasController.h"
#include "online/FriendPlateController.h"
#include "online/InviteFriendInformationPopUpController.h"
#include "online/PhotonChatController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/Text.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::toUtf8;

namespace {

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

void FriendsController::awake() {
    if (PhotonChatController::instance) PhotonChatController::instance->friendsController = this;
}

void FriendsController::onDestroy() {
    // If a newer page has registered itself meanwhile, the end of the old one must not reset it.
    if (PhotonChatController::instance && PhotonChatController::instance->friendsController.get() == this)
        PhotonChatController::instance->resetFriends();
}

void FriendsController::populateFriends(const std::vector<std::u16string>& names, const std::vector<int>& statuses,
                                        const std::vector<std::u16string>& urls, const std::vector<std::u16string>& ids) {
    ++downloadRound;
    friendsName = names;
    friendStatus = statuses;
    friendsURLs = urls;
    friendIds = ids;
    if (contentObject) {
        // Counting down keeps the indexes still to visit valid even if a destroyed child leaves
        // the list at once. Children without the plate prefix stay.
        for (int i = contentObject->childCount() - 1; i >= 0; --i) {
            platform::engine::GameObject* child = contentObject->child(i);
            if (child->name().rfind(kPlatePrefix, 0) == 0) child->destroy();
        }
    }
    updateContentObject();
}

// Adds plates without removing any, so the old ones must be gone first. Order within each group is
// kept: statuses 0, 2, 0, 1 give the plates of indexes 1, 3, 0, 2.
void FriendsController::updateContentObject() {
    std::vector<size_t> online, offline;
    for (size_t i = 0; i < friendsName.size(); ++i)
        (i < friendStatus.size() && friendStatus[i] != 0 ? online : offline).push_back(i);
    for (size_t i : online) addPlate(i, true);
    for (size_t i : offline) addPlate(i, false);
    if (emptyState) emptyState->setActive(friendsName.empty());
}

void FriendsController::addPlate(size_t index, bool isOnline) {
    platform::engine::GameObject* made = engine().instantiate(friendPrefab, contentObject.get());
    auto* plate = made ? made->getComponentInChildren<FriendPlateController>(true) : nullptr;
    if (!plate) {
        Log::error("the friend plate template has no FriendPlateController");
        if (made) made->destroy();
        return;
    }
    made->transform().setLocalScale({1, 1, 1});
    // The number is the place in the incoming list, not on the page. It is appended, so the
    // template's own prefix survives and populateFriends can find the plate again.
    made->setName(made->name() + "_" + std::to_string(index + 1));
    const std::u16string& name = friendsName[index];
    plate->setupFriendPlate(isOnline, name, index < friendIds.size() ? friendIds[index] : std::u16string());
    if (isOnline) addListenerToButton(*plate, name);
    setFriendImage(*plate, index < friendsURLs.size() ? friendsURLs[index] : std::u16string());
}

void FriendsController::addListenerToButton(FriendPlateController& plate, const std::u16string& name) {
    if (!plate.inviteButton) return;
    platform::engine::Ref<FriendsController> self(this);
    // The name is captured by copy, because the list it comes from is replaced by the next
    // populateFriends.
    plate.inviteButton->onClick.addListener([self, name] {
        if (self) self->invite(name);
    });
}

void FriendsController::invite(const std::u16string& name) {
    if (MenuCanvasController::isMenuDragging()) {
        Log::warning("was dragging no click");
        return;
    }
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    friendInviteInstance = friendInvitePopUpPrefab.empty() ? nullptr : engine().instantiate(friendInvitePopUpPrefab);
    auto* popUp = friendInviteInstance ? friendInviteInstance->getComponentInChildren<InviteFriendInformationPopUpController>(true)
                                       : nullptr;
    if (popUp)
        popUp->changeStatusText(LocalizationDataDictionary::GetLocalizedText(u"Creating a room just for you and ") + name + u"...");
    // The invitation goes out even when no pop-up could be made; popUp is null then.
    if (PhotonChatController::instance) PhotonChatController::instance->sendGameInvite(name, popUp);
}

void FriendsController::setFriendImage(FriendPlateController& plate, const std::u16string& url) {
    if (url.empty()) return;
    const std::string address = toUtf8(url);
    auto* connection = platform::services::ServiceConnection::current();
    if (!connection || !isWebAddress(address)) {
        Log::warning("friend picture '" + address + "' not fetched: " + (connection ? "not a web address" : "no web service"));
        return;
    }
    platform::engine::Ref<FriendsController> self(this);
    platform::engine::Ref<FriendPlateController> target(&plate);
    const int round = downloadRound;
    const std::string label = "the picture of " + toUtf8(plate.playerName ? plate.playerName->text : url);
    connection->web().get(
        address,
        [self, target, round, label](const platform::services::HttpAnswer& answer) {
            // A download begun in round 1 finds downloadRound at 2 after a repopulation and is
            // dropped. The test comes before the sprite is made, since a sprite without a plate
            // would have no one to release it.
            if (!self || !target || round != self->downloadRound) return;
            const auto sprite = platform::ui::RuntimeSprites::of(self->engine()).createFromBytes(answer.body, label);
            // Bytes that give no sprite leave the plate with the image it had.
            if (!sprite) return;
            target->showPicture(*sprite);
            Log::info("friend image set");
        },
        [address](const platform::services::ServiceError& error) {
            Log::warning("friend picture '" + address + "' did not arrive: " + (error.errorMessage.empty() ? error.error : error.errorMessage));
        });
}

void FriendsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<FriendsController>("FriendsController")
        .field("contentObject", &FriendsController::contentObject)
        .field("friendPrefab", &FriendsController::friendPrefab)
        .field("emptyState", &FriendsController::emptyState)
        .field("friendInvitePopUpPrefab", &FriendsController::friendInvitePopUpPrefab);
}

}  // namespace tallowmir
