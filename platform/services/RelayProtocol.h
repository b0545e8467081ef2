#pragma once

#include <cstdint>

namespace platform::services {

// The room relay's messages over its WebSocket. Items of each message, in order, are listed with it;
// a player travels as the array [Int actor, Text userId, Text nickName, Bool active].
namespace RelayOp {
// client -> relay
constexpr uint8_t Authenticate = 1;    // Text userId, Text nickName, Text sessionTicket, Text appVersion
constexpr uint8_t JoinLobby = 2;       // Text lobby
constexpr uint8_t JoinRandomRoom = 3;  // (none)
constexpr uint8_t CreateRoom = 4;      // Text name ("" lets the relay name it), Int maxPlayers, Int playerTtlMs, Bool visible, Bool open
constexpr uint8_t JoinRoom = 5;        // Text name
constexpr uint8_t RejoinRoom = 6;      // Text name
constexpr uint8_t LeaveRoom = 7;       // Bool becomeInactive
constexpr uint8_t RaiseEvent = 8;      // Byte code [, any content]
constexpr uint8_t SetScene = 9;        // Text scene (the room's master only)
constexpr uint8_t Ping = 10;           // Int stamp
constexpr uint8_t SetRoomOpen = 11;    // Bool open (the room's master only)

// relay -> client
constexpr uint8_t Authenticated = 101;    // (none)
constexpr uint8_t LobbyJoined = 102;      // Text lobby
constexpr uint8_t RoomJoined = 103;       // Text name, Int localActor, Int masterActor, Int maxPlayers, Int playerTtlMs, Bool visible, Bool open, Array players, Text scene
constexpr uint8_t OperationFailed = 104;  // Byte operation, Int errorCode, Text message
constexpr uint8_t PlayerEntered = 105;    // player
constexpr uint8_t PlayerLeft = 106;       // Int actor, Bool becameInactive
constexpr uint8_t MasterChanged = 107;    // Int actor
constexpr uint8_t LeftRoom = 108;         // (none)
constexpr uint8_t Event = 109;            // Byte code, Int senderActor [, content]
constexpr uint8_t SceneChanged = 110;     // Text scene
constexpr uint8_t Disconnecting = 111;    // Int cause
constexpr uint8_t Pong = 112;             // Int stamp
}  // namespace RelayOp

// Error codes of failed relay operations.
namespace RelayError {
constexpr int32_t InvalidOperation = -2;
constexpr int32_t OperationNotAllowedInCurrentState = -3;
constexpr int32_t GameIdAlreadyExists = 32766;
constexpr int32_t GameFull = 32765;
constexpr int32_t GameClosed = 32764;
constexpr int32_t NoRandomMatchFound = 32760;
constexpr int32_t GameDoesNotExist = 32758;
constexpr int32_t AlreadyInRoom = 32750;
}  // namespace RelayError

// The URL paths of the two services on the services' port.
constexpr const char* kRelayPath = "/realtime/relay";
constexpr const char* kChatPath = "/realtime/chat";

}  // namespace platform::services
