#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/services/ChatListener.h"
#include "startup/GlobalVars.h"

namespace platform::services {
class ChatClient;
}
namespace platform::engine {
class GameObject;
}

namespace tallowmir {

class FriendsController;
class InviteFriendInformationPopUpController;

// The chat side of online play: signs in to the chat under the player's display name, follows the
// presence of the back-end friends, publishes the player as online, and carries game invites as private
// messages. An invite is answered only by the friend it went to, an invite comes only from a friend, and
// each invite notification answers its own sender, room and language.
class PhotonChatController : public platform::engine::Behaviour, public platform::services::ChatListener {
public:
    enum MessageCode : int {
        FRIEND_GAME_INVITE = 0,
        GAME_INVITE_REQUEST_DECLINE = 1,
        GAME_INVITE_REQUEST_ACCEPT = 2,
        GAME_INVITE_CANCELED = 3,
        SENT_PLAYFAB_ID = 4,
    };
    enum InviteStatus : int { INVITE_SENT = 0, INVITE_RECIEVED = 1, INVITE_DECLINED = 2, INVITE_ACCEPTED = 3 };
    struct InviteFriendStatus {
        std::u16string friendInvited;
        InviteStatus inviteStatus = INVITE_SENT;
        bool isReciever = true;
        std::u16string room;
    };
    // One received invite, as its notification answers it.
    struct ReceivedInvite {
        std::u16string sender;
        std::u16string room;
        LanguagesAvailable language = LanguagesAvailable::English;
    };

    static inline PhotonChatController* instance = nullptr;

    std::u16string photonChatAppId;
    std::u16string displayName;
    std::vector<std::u16string> friendsToAdd;
    std::vector<std::u16string> avatarURLs;
    std::vector<std::u16string> friendsIds;
    std::vector<int> friendsStatus;
    bool areFriendsRecieved = false;
    bool isConnectedToFrontEnd = false;
    bool areFriendsAdded = false;
    bool isUpdatePending = false;
    bool isFriendsPopulatedInController = false;
    std::optional<InviteFriendStatus> currentInviteStatus;
    platform::engine::Template notificationPopUpPrefab;
    // The friends page while it exists, and the inviter's status pop-up.
    platform::engine::Ref<FriendsController> friendsController;
    platform::engine::Ref<InviteFriendInformationPopUpController> inviteFriendInstance;
    std::u16string friendInviteRoomID;
    LanguagesAvailable friendInviteLanguage = LanguagesAvailable::English;
    LanguagesAvailable originalLanguage = LanguagesAvailable::English;
    bool inInviteGame = false;
    platform::engine::Ref<platform::engine::GameObject> currentInvitePopUp;

    void awake() override;
    void onDestroy() override;
    void update() override;

    virtual bool isInInviteGame() const { return inInviteGame; }
    virtual void connectToChat(const std::u16string& username);
    void addFriends(const std::vector<std::u16string>& names, const std::vector<std::u16string>& avatars,
                    const std::vector<std::u16string>& ids);
    void sendGameInvite(const std::u16string& inviteTarget, InviteFriendInformationPopUpController* controllerInstance);
    // Sends the invite once the inviter's hidden room exists.
    virtual void privateGameRoomCreated(const std::u16string& roomID);
    void cancelGameInvite();
    void declineGameInvite(const ReceivedInvite& invite);
    void acceptGameInvite(const ReceivedInvite& invite);
    void gameInviteDeclined();
    void gameInviteAccepted();
    // Takes the player back to the own game language once an invite match is over.
    virtual void inviteGameOver();
    // The friends page is going: nothing shows the list any more.
    void resetFriends();

    void onChatStateChange(platform::services::ChatState state) override;
    void onConnected() override;
    void onDisconnected(platform::services::DisconnectCause cause) override;
    void onStatusUpdate(const std::u16string& user, int status, bool gotMessage,
                        const platform::services::RealtimeValue& message) override;
    void onPrivateMessage(const std::u16string& sender, const platform::services::RealtimeValue& message,
                          const std::u16string& channelName) override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::services::ChatClient* chat() const;
    bool isFriend(const std::u16string& name) const;
    void send(const std::u16string& target, std::vector<platform::services::RealtimeValue> items);
    void inviteReceived(const std::u16string& sender, const std::vector<platform::services::RealtimeValue>& items);
    void showNotice(const std::u16string& text);
    void showInviteStatus(const std::u16string& text);
    void populatePage();

    platform::services::ChatClient* listeningTo = nullptr;
    std::optional<std::u16string> roomToJoinOnDictionary;
};

}  // namespace tallowmir
