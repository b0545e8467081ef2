#pragma once

#include <cstdint>

namespace platform::services {

// The chat service's messages over its WebSocket; Ping, Pong, Disconnecting and OperationFailed are
// numbered as the relay's.
namespace ChatOp {
// client -> chat
constexpr uint8_t Authenticate = 21;   // Text appId, Text appVersion, Text userId (display name), Text sessionTicket
constexpr uint8_t AddFriends = 22;     // TextArray names
constexpr uint8_t RemoveFriends = 23;  // TextArray names
constexpr uint8_t SetStatus = 24;      // Int status [, any message]
constexpr uint8_t SendPrivate = 25;    // Text target, any content
constexpr uint8_t Ping = 10;           // Int stamp

// chat -> client
constexpr uint8_t Connected = 121;        // (none)
constexpr uint8_t StatusUpdate = 122;     // Text user, Int status, Bool gotMessage, any message
constexpr uint8_t PrivateMessage = 123;   // Text sender, Text channel, any content
constexpr uint8_t OperationFailed = 104;  // Byte operation, Int errorCode, Text message
constexpr uint8_t Disconnecting = 111;    // Int cause
constexpr uint8_t Pong = 112;             // Int stamp
}  // namespace ChatOp

// Presence values of the chat service.
namespace ChatUserStatus {
constexpr int32_t Offline = 0;
constexpr int32_t Invisible = 1;
constexpr int32_t Online = 2;
constexpr int32_t Away = 3;
constexpr int32_t DND = 4;
constexpr int32_t LFG = 5;
constexpr int32_t Playing = 6;
}  // namespace ChatUserStatus

}  // namespace platform::services
