/*
 * Numbers the ways a connection can end, gives each a name and checks whether a raw number is one
 * of them. RealtimeSession runs that check before it casts a number from the service, and picks a
 * cause itself when the link ends without such a notice.
 */
#pragma once

#include <cstdint>

namespace platform::services {

// Why a room-relay or chat connection ended. The numbers are what the game tests and stores.
enum class DisconnectCause : int32_t {
    None = 0,
    ExceptionOnConnect = 1,
    Exception = 2,
    ServerTimeout = 3,
    // Given by RealtimeSession when the link heard nothing for longer than serverSilence.
    ClientTimeout = 4,
    DisconnectByServerLogic = 5,
    // Used when the service's notice has the wrong shape or an unknown number.
    DisconnectByServerReasonUnknown = 6,
    InvalidAuthentication = 7,
    MaxCcuReached = 8,
    AuthenticationTicketExpired = 9,
    InvalidRegion = 10,
    OperationNotAllowedInCurrentState = 11,
    CustomAuthenticationFailed = 12,
    // isKnownDisconnectCause has this number as its upper bound, so a cause added after it needs
    // that bound raised and a name in the switch.
    DisconnectByClientLogic = 13,
};

inline const char* disconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
        case DisconnectCause::Exception: return "Exception";
        case DisconnectCause::ServerTimeout: return "ServerTimeout";
        case DisconnectCause::ClientTimeout: return "ClientTimeout";
        case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
        case DisconnectCause::DisconnectByServerReasonUnknown: return "DisconnectByServerReasonUnknown";
        case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
        case DisconnectCause::MaxCcuReached: return "MaxCcuReached";
        case DisconnectCause::AuthenticationTicketExpired: return "AuthenticationTicketExpired";
        case DisconnectCause::InvalidRegion: return "InvalidRegion";
        case DisconnectCause::OperationNotAllowedInCurrentState: return "OperationNotAllowedInCurrentState";
        case DisconnectCause::CustomAuthenticationFailed: return "CustomAuthenticationFailed";
        case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    }
    // Reached for a number outside the enumerators, which a cast can produce. The switch has no
    // default, so compilers can warn of a missing name.
    return "Unknown";
}

// A cause number from a peer is only trusted when it is one of ours.
inline bool isKnownDisconnectCause(int32_t value) { return value >= 0 && value <= 13; }

}  // namespace platform::services
