#include "online/PhotonChatController.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "frontend/EndScreenPopUpController.h"
#include "frontend/QuestionPopUpController.h"
#include "online/MultiplayerGameController.h"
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

// Only languages with word lists can be played.
bool isPlayableLanguage(int32_t value) {
    return value == static_cast<int>(LanguagesAvailable::English) || value == static_cast<int>(LanguagesAvailable::Bulgarian);
}

MultiplayerGameController* online() { return MultiplayerGameController::instance.get(); }

}  // namespace

void PhotonChatController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<PhotonChatController>("PhotonChatController")
        .field("notificationPopUpPrefab", &PhotonChatController::notificationPopUpPrefab)
        .field("questionPopUpPrefab", &PhotonChatController::questionPopUpPrefab);
}

void PhotonChatController::awake() {
    if (instance && instance != this) return;
    instance = this;
    engine().dontDestroyOnLoad(gameObject().root());
    if (auto* connection = platform::services::ServiceConnection::current())
        photonChatAppId = fromUtf8(connection->settings().chatAppId);
    originalLanguage = GlobalVars::languageChoosed;
}

void PhotonChatController::onDestroy() {
    if (listeningTo) listeningTo->setListener(nullptr);
    if (instance == this) instance = nullptr;
}

platform::services::ChatClient* PhotonChatController::chat() const {
    auto* connection = platform::services::ServiceConnection::current();
    return connection ? connection->chat() : nullptr;
}

void PhotonChatController::connectToChat(const std::u16string& username) {
    areFriendsAdded = false;
    areFriendsRecieved = false;
    isConnectedToFrontEnd = false;
    platform::services::ChatClient* client = chat();
    if (!client) {
        Log::warning("no chat service");
        return;
    }
    if (listeningTo && listeningTo != client) listeningTo->setListener(nullptr);
    listeningTo = client;
    client->setListener(this);
    auto* connection = platform::services::ServiceConnection::current();
    client->connect(photonChatAppId, GlobalVars::appVersion, username, connection ? connection->sessionTicket() : std::string());
    displayName = username;
    if (!PlayFabManager::Instance) return;
    platform::engine::Ref<platform::engine::Behaviour> self(this);
    PlayFabManager::Instance->getFriends(
        [this, self](const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                     const std::vector<std::u16string>& ids) {
            if (self) addFriends(names, avatars, ids);
        });
}

void PhotonChatController::addFriends(const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                                      const std::vector<std::u16string>& ids) {
    isFriendsPopulatedInController = false;
    // One status per friend of the new list: a friend already known keeps its last reported presence.
    std::vector<int> statuses;
    for (const std::u16string& name : names) {
        const auto known = std::find(friendsToAdd.begin(), friendsToAdd.end(), name);
        const size_t at = static_cast<size_t>(known - friendsToAdd.begin());
        statuses.push_back(known != friendsToAdd.end() && at < friendsStatus.size() ? friendsStatus[at] : 0);
    }
    friendsToAdd = names;
    avatarURLs = avatars;
    friendsIds = ids;
    friendsStatus = std::move(statuses);
    areFriendsRecieved = true;
}

void PhotonChatController::update() {
    if (isConnectedToFrontEnd && areFriendsRecieved && !areFriendsAdded && listeningTo) {
        areFriendsAdded = true;
        for (const std::u16string& name : friendsToAdd) Log::info("friend " + toUtf8(name));
        if (!friendsToAdd.empty()) listeningTo->addFriends(friendsToAdd);
        listeningTo->setOnlineStatus(kOnline, RealtimeValue{});
    }
    if (roomToJoinOnDictionary && GlobalVars::loadDictionaryDone) {
        if (online()) online()->joinPrivateRoomFromInvite(*roomToJoinOnDictionary);
        roomToJoinOnDictionary.reset();
    }
    if (!inInviteGame) originalLanguage = GlobalVars::languageChoosed;
}

// --- reports

void PhotonChatController::onChatStateChange(platform::services::ChatState state) {
    Log::info("chat state " + std::to_string(static_cast<int>(state)));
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
    if (found == friendsToAdd.end()) return;
    const size_t at = static_cast<size_t>(found - friendsToAdd.begin());
    if (at < friendsStatus.size()) friendsStatus[at] = status;
    isUpdatePending = true;
}

bool PhotonChatController::isFriend(const std::u16string& name) const {
    return std::find(friendsToAdd.begin(), friendsToAdd.end(), name) != friendsToAdd.end();
}

void PhotonChatController::onPrivateMessage(const std::u16string& sender, const RealtimeValue& message, const std::u16string&) {
    const auto* items = message.asArray();
    const auto code = items && !items->empty() ? (*items)[0].asInt() : std::nullopt;
    if (!code) {
        Log::warning("chat message without a code dropped");
        return;
    }
    const bool own = sender == displayName;
    const bool fromPartner = currentInviteStatus && sender == currentInviteStatus->friendInvited;
    switch (*code) {
        case FRIEND_GAME_INVITE:
            if (own) {
                if (currentInviteStatus) currentInviteStatus->inviteStatus = INVITE_RECIEVED;
                const std::u16string* invitee = items->size() > 1 ? (*items)[1].asText() : nullptr;
                inviteStatusText = u"Invite to game was sent! Waiting a response from " + (invitee ? *invitee : u"") + u"...";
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
            if (currentInvitePopUp) currentInvitePopUp->destroy();
            currentInvitePopUp.reset();
            currentInviteStatus.reset();
            showNotice(sender + u" has canceled the game invite");
            return;
        default: Log::warning("somethign went wrong with the chat system"); return;
    }
}

void PhotonChatController::inviteReceived(const std::u16string& sender, const std::vector<RealtimeValue>& items) {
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
    const ReceivedInvite invite{sender, *room, static_cast<LanguagesAvailable>(*language)};
    currentInviteStatus = InviteFriendStatus{sender, INVITE_RECIEVED, true, {}};
    friendInviteLanguage = invite.language;
    friendInviteRoomID = invite.room;
    const std::u16string text = sender + u" has invited you to play in " + fromUtf8(nameOf(invite.language));
    Log::info(toUtf8(text));
    if (questionPopUpPrefab.empty()) return;
    currentInvitePopUp = engine().instantiate(questionPopUpPrefab);
    auto* question = currentInvitePopUp ? currentInvitePopUp->getComponentInChildren<QuestionPopUpController>(true) : nullptr;
    if (!question) return;
    PhotonChatController* self = this;
    // Each notification answers the invite it shows, whatever came after it.
    question->setUpQuestion(
        text, [self, invite] {
            if (instance == self) self->acceptGameInvite(invite);
        },
        [self, invite] {
            if (instance == self) self->declineGameInvite(invite);
        });
}

// --- the inviter

void PhotonChatController::sendGameInvite(const std::u16string& inviteTarget) {
    currentInviteStatus = InviteFriendStatus{inviteTarget, INVITE_SENT, true, {}};
    inviteStatusText = u"Creating a room just for you and " + inviteTarget + u"...";
    if (online()) online()->createPrivateRoomForInvite(inviteTarget);
}

void PhotonChatController::privateGameRoomCreated(const std::u16string& roomID) {
    if (!currentInviteStatus) return;
    const std::u16string invitee = currentInviteStatus->friendInvited;
    send(invitee, {RealtimeValue::ofInt(FRIEND_GAME_INVITE), RealtimeValue::ofText(invitee), RealtimeValue::ofText(roomID),
                   RealtimeValue::ofInt(static_cast<int>(GlobalVars::languageChoosed))});
    inviteStatusText = u"Room is created! Sending invite to " + invitee;
}

void PhotonChatController::cancelGameInvite() {
    if (currentInviteStatus) send(currentInviteStatus->friendInvited, {RealtimeValue::ofInt(GAME_INVITE_CANCELED)});
    currentInviteStatus.reset();
    if (online()) online()->inviteGameCanceled();
}

void PhotonChatController::gameInviteDeclined() {
    Log::info("game invite declined");
    const std::u16string name = currentInviteStatus ? currentInviteStatus->friendInvited : std::u16string();
    currentInviteStatus.reset();
    if (online()) online()->inviteGameCanceled();
    showNotice(name + u" declined your invite.");
}

void PhotonChatController::gameInviteAccepted() {
    currentInviteStatus->inviteStatus = INVITE_ACCEPTED;
    inInviteGame = true;
    MultiplayerGameController::isInviteGame = true;
    Log::info("game invite accepted");
}

// --- the invitee

void PhotonChatController::declineGameInvite(const ReceivedInvite& invite) {
    send(invite.sender, {RealtimeValue::ofInt(GAME_INVITE_REQUEST_DECLINE)});
    if (currentInviteStatus && currentInviteStatus->friendInvited == invite.sender) currentInviteStatus.reset();
}

void PhotonChatController::acceptGameInvite(const ReceivedInvite& invite) {
    send(invite.sender, {RealtimeValue::ofInt(GAME_INVITE_REQUEST_ACCEPT)});
    currentInviteStatus = InviteFriendStatus{invite.sender, INVITE_ACCEPTED, true, {}};
    inInviteGame = true;
    MultiplayerGameController::isInviteGame = true;
    if (GlobalVars::languageChoosed == invite.language) {
        if (online()) online()->joinPrivateRoomFromInvite(invite.room);
        return;
    }
    Log::info("switching to the inviter's language " + std::string(nameOf(invite.language)));
    GlobalVars::languageChoosed = invite.language;
    GlobalVars::loadDictionary();
    roomToJoinOnDictionary = invite.room;
}

void PhotonChatController::inviteGameOver() {
    GlobalVars::languageChoosed = originalLanguage;
    GlobalVars::loadDictionary();
    inInviteGame = false;
}

void PhotonChatController::send(const std::u16string& target, std::vector<RealtimeValue> items) {
    if (!listeningTo || !listeningTo->sendPrivateMessage(target, RealtimeValue::ofArray(std::move(items))))
        Log::warning("chat message to " + toUtf8(target) + " not sent");
}

void PhotonChatController::showNotice(const std::u16string& text) {
    Log::info(toUtf8(text));
    if (notificationPopUpPrefab.empty()) return;
    platform::engine::GameObject* popUp = engine().instantiate(notificationPopUpPrefab);
    if (auto* screen = popUp ? popUp->getComponentInChildren<EndScreenPopUpController>(true) : nullptr)
        screen->setupEndScreenPopUp(text, platform::ui::Color{1, 1, 1, 1});
}

}  // namespace tallowmir
