/*
 * Links the chat service with the friends page and with invites to private games. Signing in
 * starts two independent waits, for the chat connection and for the friend list; update acts once
 * both flags are set, and also does the page rebuilds and room joins that had to wait. An invite
 * is a private message whose first item is a code: the inviter creates a room, sends it and awaits
 * an answer, while the invitee gets a notification whose buttons send that answer. Both sides keep
 * the open invite in currentInviteStatus, which decides which later messages count.
 */
#include "online/PhotonChatController.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "frontend/LocalizationDataDictionary.h"
#include "match/GameplayController.h"
#include "online/FriendsController.h"
#include "online/InviteFriendInformationPopUpController.h"
#include "online/MultiplayerGameController.h"
#include "online/NotificationPopUpController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ChatClient.h"
#include "platform/services/ServiceConnection.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::toUtf8;
using platform::services::RealtimeValue;

namespace {

constexpr int kOnline = 2;
// Both lifetimes are in seconds and go to setupNotification as its ttl.
constexpr int kInviteSeconds = 60;
constexpr int kNoticeSeconds = 10;

std::u16string localised(const std::u16string& english) { return LocalizationDataDictionary::GetLocalizedText(english); }

// Only languages with word lists can be played.
bool isPlayableLanguage(int32_t value) {
    return value == static_cast<int>(LanguagesAvailable::English) || value == static_cast<int>(LanguagesAvailable::Bulgarian);
}

// May be null, so each use tests it before calling.
MultiplayerGameController* online() { return MultiplayerGameController::instance.get(); }

}  // namespace

void PhotonChatController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<PhotonChatController>("PhotonChatController")
        .field("notificationPopUpPrefab", &PhotonChatController::notificationPopUpPrefab);
}

void PhotonChatController::awake() {
    // The first controller to wake stays the shared instance; a later one stops here and takes
    // over nothing.
    if (instance && instance != this) return;
    instance = this;
    engine().dontDestroyOnLoad(gameObject().root());
    if (auto* connection = platform::services::ServiceConnection::current())
        photonChatAppId = fromUtf8(connection->settings().chatAppId);
    // A starting value for the language that inviteGameOver restores; update keeps it current
    // outside invite games.
    originalLanguage = GlobalVars::languageChoosed;
}

void PhotonChatController::onDestroy() {
    // The chat client was given this object as its listener, so it must let go before the object
    // is gone.
    if (listeningTo) listeningTo->setListener(nullptr);
    // A second controller that is destroyed must not clear the instance of the first.
    if (instance == this) instance = nullptr;
}

platform::services::ChatClient* PhotonChatController::chat() const {
    auto* connection = platform::services::ServiceConnection::current();
    return connection ? connection->chat() : nullptr;
}

void PhotonChatController::connectToChat(const std::u16string& username) {
    // Clearing the flags makes update wait again for both the new connection and the new friend
    // list before it adds friends to the chat.
    areFriendsAdded = false;
    areFriendsRecieved = false;
    isConnectedToFrontEnd = false;
    platform::services::ChatClient* client = chat();
    if (!client) {
        Log::warning("no chat service");
        return;
    }
    // A client left from an earlier sign-in must stop reporting here, or its events would mix with
    // those of the new one.
    if (listeningTo && listeningTo != client) listeningTo->setListener(nullptr);
    listeningTo = client;
    // The listener is set before connecting, so that no early state report is missed.
    client->setListener(this);
    auto* connection = platform::services::ServiceConnection::current();
    client->connect(photonChatAppId, GlobalVars::appVersion, username, connection ? connection->sessionTicket() : std::string());
    displayName = username;
    if (!PlayFabManager::Instance) return;
    // The friend list arrives later, perhaps after this controller is destroyed; self is tested
    // before this is used.
    platform::engine::Ref<platform::engine::Behaviour> self(this);
    PlayFabManager::Instance->getFriends(
        [this, self](const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                     const std::vector<std::u16string>& ids) {
            if (self) addFriends(names, avatars, ids);
        });
}

void PhotonChatController::addFriends(const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                                      const std::vector<std::u16string>& ids) {
    // Makes update fill the page again with the new list.
    isFriendsPopulatedInController = false;
    // One status per friend of the new list: a friend already known keeps its last reported presence.
    std::vector<int> statuses;
    for (const std::u16string& name : names) {
        // The position in the old name list is also the position in the old status list. With A
        // and B at 0 and 2, a new list of B and C gets 2 and 0.
        const auto known = std::find(friendsToAdd.begin(), friendsToAdd.end(), name);
        const size_t at = static_cast<size_t>(known - friendsToAdd.begin());
        statuses.push_back(known != friendsToAdd.end() && at < friendsStatus.size() ? friendsStatus[at] : 0);
    }
    // The old names are replaced after the loop, which still looks statuses up by them. From here
    // the four lists run in parallel: one index means the same friend in each.
    friendsToAdd = names;
    avatarURLs = avatars;
    friendsIds = ids;
    friendsStatus = std::move(statuses);
    areFriendsRecieved = true;
}

void PhotonChatController::update() {
    // The connection and the friend list may arrive in either order, so this step waits for both.
    // areFriendsAdded makes it run once per connectToChat.
    if (isConnectedToFrontEnd && areFriendsRecieved && !areFriendsAdded && listeningTo) {
        areFriendsAdded = true;
        for (const std::u16string& name : friendsToAdd) Log::info("friend " + toUtf8(name));
        if (!friendsToAdd.empty()) listeningTo->addFriends(friendsToAdd);
        listeningTo->setOnlineStatus(kOnline, RealtimeValue{});
    }
    // Covers a page that appears after the list has arrived, as well as a list that arrives while
    // the page is there.
    if (areFriendsRecieved && !isFriendsPopulatedInController && friendsController) {
        populatePage();
        isFriendsPopulatedInController = true;
    }
    if (isUpdatePending && friendsController) {
        populatePage();
        isUpdatePending = false;
    }
    // An invitee who had to change language joins here, once the dictionary is loaded. Clearing
    // the room afterwards keeps the next update from joining again.
    if (roomToJoinOnDictionary && GlobalVars::loadDictionaryDone) {
        if (online()) online()->joinPrivateRoomFromInvite(*roomToJoinOnDictionary);
        roomToJoinOnDictionary.reset();
    }
    // Follows the player's own choice of language and stands still during an invite game, whose
    // language may be the inviter's.
    if (!inInviteGame) originalLanguage = GlobalVars::languageChoosed;
}

// --- reports

void PhotonChatController::onChatStateChange(platform::services::ChatState state) {
    Log::info("chat state " + std::to_string(static_cast<int>(state)));
    // onConnected sets the same flag; whichever report comes first is enough, and a second one
    // changes nothing.
    if (state == platform::services::ChatState::ConnectedToFrontEnd) isConnectedToFrontEnd = true;
}

void PhotonChatController::onConnected() { isConnectedToFrontEnd = true; }

void PhotonChatController::onDisconnected(platform::services::DisconnectCause cause) {
    isConnectedToFrontEnd = false;
    Log::info(std::string("chat disconnected: ") + platform::services::disconnectCauseName(cause));
}

void PhotonChatController::onStatusUpdate(const std::u16string& user, int status, bool, const RealtimeValue&) {
    Log::info("User: " + toUtf8(user) + " is now " + std::to_string(status));
    const auto found = std::find(friendsToAdd.begin(), friendsToAdd.end(), user);
    // A status for someone outside the friend list has no slot and is ignored.
    if (found == friendsToAdd.end()) return;
    const size_t at = static_cast<size_t>(found - friendsToAdd.begin());
    if (at < friendsStatus.size()) friendsStatus[at] = status;
    // No page is rebuilt while a match runs; the pending mark rebuilds it later.
    if (!GameplayController::Instance && friendsController) populatePage();
    isUpdatePending = true;
}

void PhotonChatController::populatePage() {
    if (friendsController) friendsController->populateFriends(friendsToAdd, friendsStatus, avatarURLs, friendsIds);
}

// Called without a page, populatePage does nothing; once friendsController is set again, update
// sees the cleared flag and fills the new page.
void PhotonChatController::resetFriends() {
    friendsController.reset();
    isFriendsPopulatedInController = false;
}

bool PhotonChatController::isFriend(const std::u16string& name) const {
    return std::find(friendsToAdd.begin(), friendsToAdd.end(), name) != friendsToAdd.end();
}

void PhotonChatController::onPrivateMessage(const std::u16string& sender, const RealtimeValue& message, const std::u16string&) {
    const auto* items = message.asArray();
    // A message that is no array, is empty or does not start with an integer gives no code and is
    // dropped below.
    const auto code = items && !items->empty() ? (*items)[0].asInt() : std::nullopt;
    if (!code) {
        Log::warning("chat message without a code dropped");
        return;
    }
    // The chat service also delivers a private message to its own sender, so the player's own
    // messages come back here and must be told apart.
    const bool own = sender == displayName;
    // True just for the friend named in the open invite, whichever side sent it. It also
    // guarantees that currentInviteStatus holds a value, which the answer branch relies on when it
    // reads the status.
    const bool fromPartner = currentInviteStatus && sender == currentInviteStatus->friendInvited;
    switch (*code) {
        case FRIEND_GAME_INVITE:
            if (own) {
                // The returned copy of our own invite shows that it went out, so the status moves
                // on and the text now says that an answer is awaited.
                if (currentInviteStatus) currentInviteStatus->inviteStatus = INVITE_RECIEVED;
                const std::u16string* invitee = items->size() > 1 ? (*items)[1].asText() : nullptr;
                showInviteStatus(localised(u"Invite to game was sent! Waiting a response from ") + (invitee ? *invitee : u"") + u"...");
                return;
            }
            inviteReceived(sender, *items);
            return;
        case GAME_INVITE_REQUEST_DECLINE:
        case GAME_INVITE_REQUEST_ACCEPT:
            if (own) return;
            // Only the friend invited answers, and only a sent invite.
            if (!fromPartner || currentInviteStatus->inviteStatus == INVITE_ACCEPTED) {
                Log::warning("invite answer from " + toUtf8(sender) + " dropped: no invite of ours waits for it");
                return;
            }
            if (*code == GAME_INVITE_REQUEST_DECLINE)
                gameInviteDeclined();
            else
                gameInviteAccepted();
            return;
        case GAME_INVITE_CANCELED:
            if (sender == GlobalVars::playerName() || own) return;
            if (!fromPartner) {
                Log::warning("invite cancel from " + toUtf8(sender) + " dropped: no invite of theirs is open");
                return;
            }
            // The invite notification goes together with the status, so that the player cannot
            // accept a canceled invite from it.
            if (currentInvitePopUp) currentInvitePopUp->destroy();
            currentInvitePopUp.reset();
            currentInviteStatus.reset();
            showNotice(sender + localised(u" has canceled the game invite"));
            return;
        default: Log::warning("somethign went wrong with the chat system"); return;
    }
}

void PhotonChatController::inviteReceived(const std::u16string& sender, const std::vector<RealtimeValue>& items) {
    // Items 1 to 3 are read in the order privateGameRoomCreated writes them: invitee, room,
    // language. A short message or a wrong type leaves a null or empty value, which the checks
    // below reject before anything is changed.
    const std::u16string* invitee = items.size() > 1 ? items[1].asText() : nullptr;
    const std::u16string* room = items.size() > 2 ? items[2].asText() : nullptr;
    const auto language = items.size() > 3 ? items[3].asInt() : std::nullopt;
    if (!isFriend(sender)) {
        Log::warning("invite from " + toUtf8(sender) + " dropped: not a friend");
        return;
    }
    if (!invitee || *invitee != displayName || !room || room->empty() || !language || !isPlayableLanguage(*language)) {
        Log::warning("invite from " + toUtf8(sender) + " dropped: no room, another invitee or a language without word lists");
        return;
    }
    // The buttons hold their own copy of these values, because the current status and the
    // friendInvite fields are overwritten by the next invite.
    const ReceivedInvite invite{sender, *room, static_cast<LanguagesAvailable>(*language)};
    currentInviteStatus = InviteFriendStatus{sender, INVITE_RECIEVED, true, {}};
    friendInviteLanguage = invite.language;
    friendInviteRoomID = invite.room;
    const std::u16string text = localised(u"{0} has invited you to play in {1}");
    std::u16string shown = text;
    // Each placeholder is 3 characters long and is replaced by position, so a translation may put
    // them in either order. One that lacks a placeholder is shown without that part.
    if (const size_t at = shown.find(u"{0}"); at != std::u16string::npos) shown.replace(at, 3, sender);
    if (const size_t at = shown.find(u"{1}"); at != std::u16string::npos)
        shown.replace(at, 3, localised(fromUtf8(nameOf(invite.language))));
    Log::info(toUtf8(shown));
    currentInvitePopUp = notificationPopUpPrefab.empty() ? nullptr : engine().instantiate(notificationPopUpPrefab);
    auto* notification = currentInvitePopUp ? currentInvitePopUp->getComponentInChildren<NotificationPopUpController>(true) : nullptr;
    if (!notification) {
        Log::error("the invite notification template has no NotificationPopUpController");
        return;
    }
    // The buttons compare this pointer with instance before using it. onDestroy clears instance,
    // so a click after the controller is gone does nothing.
    PhotonChatController* self = this;
    // Each notification answers the invite it shows, whatever came after it.
    notification->setupNotification(
        shown, 2,
        {[self, invite] {
             if (instance == self) self->declineGameInvite(invite);
         },
         [self, invite] {
             if (instance == self) self->acceptGameInvite(invite);
         }},
        {localised(u"DECLINE"), localised(u"ACCEPT")}, kInviteSeconds);
}

// --- the inviter

void PhotonChatController::sendGameInvite(const std::u16string& inviteTarget,
                                          InviteFriendInformationPopUpController* controllerInstance) {
    // No message goes out yet, because the invite must carry a room. The status is recorded first,
    // since privateGameRoomCreated takes the invitee from it.
    currentInviteStatus = InviteFriendStatus{inviteTarget, INVITE_SENT, true, {}};
    inviteFriendInstance = controllerInstance;
    if (online()) online()->createPrivateRoomForInvite(inviteTarget);
}

void PhotonChatController::privateGameRoomCreated(const std::u16string& roomID) {
    // The invite may have been canceled while the room was being created; then nothing is sent.
    if (!currentInviteStatus) return;
    const std::u16string invitee = currentInviteStatus->friendInvited;
    send(invitee, {RealtimeValue::ofInt(FRIEND_GAME_INVITE), RealtimeValue::ofText(invitee), RealtimeValue::ofText(roomID),
                   RealtimeValue::ofInt(static_cast<int>(GlobalVars::languageChoosed))});
    showInviteStatus(localised(u"Room is created! Sending invite to ") + invitee);
}

void PhotonChatController::cancelGameInvite() {
    // The message needs the friend's name, so it is sent before the status is cleared.
    if (currentInviteStatus) send(currentInviteStatus->friendInvited, {RealtimeValue::ofInt(GAME_INVITE_CANCELED)});
    currentInviteStatus.reset();
    if (online()) online()->inviteGameCanceled();
}

void PhotonChatController::gameInviteDeclined() {
    Log::info("game invite declined");
    // The name is copied before the reset, because the notice at the end still shows it.
    const std::u16string name = currentInviteStatus ? currentInviteStatus->friendInvited : std::u16string();
    currentInviteStatus.reset();
    if (online()) online()->inviteGameCanceled();
    // The pop-up is told of the decline before the reference to it is dropped; later status texts
    // then go to the log alone.
    if (inviteFriendInstance) inviteFriendInstance->gameWasDeclined();
    inviteFriendInstance.reset();
    showNotice(name + localised(u" declined your invite."));
}

void PhotonChatController::gameInviteAccepted() {
    // Reads the status without a test: onPrivateMessage calls this just for an answer from the
    // friend in the open invite.
    currentInviteStatus->inviteStatus = INVITE_ACCEPTED;
    inInviteGame = true;
    MultiplayerGameController::isInviteGame = true;
    Log::info("game invite accepted");
}

// --- the invitee

void PhotonChatController::declineGameInvite(const ReceivedInvite& invite) {
    send(invite.sender, {RealtimeValue::ofInt(GAME_INVITE_REQUEST_DECLINE)});
    // A newer invite from another friend may have taken over the status; declining the older one
    // must leave it in place.
    if (currentInviteStatus && currentInviteStatus->friendInvited == invite.sender) currentInviteStatus.reset();
}

void PhotonChatController::acceptGameInvite(const ReceivedInvite& invite) {
    send(invite.sender, {RealtimeValue::ofInt(GAME_INVITE_REQUEST_ACCEPT)});
    // The status is set anew from the accepted invite, as a later one may have replaced it since
    // this notification appeared.
    currentInviteStatus = InviteFriendStatus{invite.sender, INVITE_ACCEPTED, true, {}};
    // Set before the language changes below, so that the next update does not store the inviter's
    // language as the player's own.
    inInviteGame = true;
    MultiplayerGameController::isInviteGame = true;
    if (GlobalVars::languageChoosed == invite.language) {
        if (online()) online()->joinPrivateRoomFromInvite(invite.room);
        return;
    }
    Log::info("switching to the inviter's language " + std::string(nameOf(invite.language)));
    GlobalVars::languageChoosed = invite.language;
    GlobalVars::loadDictionary();
    // Joining waits for the dictionary: update picks this room up once loadDictionaryDone is true.
    roomToJoinOnDictionary = invite.room;
}

void PhotonChatController::inviteGameOver() {
    // The language is put back while inInviteGame is still set; after that, update follows the
    // player's choice again.
    GlobalVars::languageChoosed = originalLanguage;
    GlobalVars::loadDictionary();
    inInviteGame = false;
}

void PhotonChatController::send(const std::u16string& target, std::vector<RealtimeValue> items) {
    // A missing client and a refused message end the same way, in a warning. Callers get no result
    // and carry on as if it had been sent.
    if (!listeningTo || !listeningTo->sendPrivateMessage(target, RealtimeValue::ofArray(std::move(items))))
        Log::warning("chat message to " + toUtf8(target) + " not sent");
}

void PhotonChatController::showNotice(const std::u16string& text) {
    // Logged first, so the text leaves a trace even when there is no template to show it in.
    Log::info(toUtf8(text));
    if (notificationPopUpPrefab.empty()) return;
    platform::engine::GameObject* popUp = engine().instantiate(notificationPopUpPrefab);
    // With zero buttons the notice closes on a click anywhere on it, or by itself after
    // kNoticeSeconds.
    if (auto* notification = popUp ? popUp->getComponentInChildren<NotificationPopUpController>(true) : nullptr)
        notification->setupNotification(text, 0, {}, {}, kNoticeSeconds);
}

void PhotonChatController::showInviteStatus(const std::u16string& text) {
    Log::info(toUtf8(text));
    // The invite pop-up may be closed by now; the invite goes on without it.
    if (inviteFriendInstance) inviteFriendInstance->changeStatusText(text);
}

}  // namespace tallowmir
