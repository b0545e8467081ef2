#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::relay {

// Who a back-end session ticket belongs to.
struct RealtimeIdentity {
    std::string playerId;
    std::string displayName;  // empty while the account has none
};

// The back end's answer to "whose ticket is this?"; nothing for an unknown or expired ticket.
class RealtimeSessionCheck {
public:
    virtual ~RealtimeSessionCheck() = default;
    virtual std::optional<RealtimeIdentity> identify(std::string_view sessionTicket) = 0;
    // The player's friends on the back end, with their display names; presence and private messages go
    // only between friends.
    virtual std::vector<RealtimeIdentity> friendsOf(const std::string& playerId) = 0;
};

}  // namespace services::relay
