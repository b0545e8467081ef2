#pragma once

#include <string>

namespace tallowmir {

// The chat service, reduced to the invite-match hooks of the end of a match until invites are built.
class PhotonChatController {
public:
    static inline PhotonChatController* instance = nullptr;

    virtual ~PhotonChatController() = default;

    bool inInviteGame = false;
    int inviteGameOverCalls = 0;

    virtual bool isInInviteGame() const { return inInviteGame; }
    virtual void connectToChat(const std::u16string& /*nickName*/) {}
    // Sends the invite once the inviter's hidden room exists.
    virtual void privateGameRoomCreated(const std::u16string& /*roomName*/) {}
    // Takes the player back to the own game language once an invite match is over.
    virtual void inviteGameOver() {
        inInviteGame = false;
        ++inviteGameOverCalls;
    }
};

}  // namespace tallowmir
