#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/relay/RealtimeSessionCheck.h"

namespace tallowmir::bench {

// Every ticket "t-<id>" belongs to player <id>, who has no friends: the benchmarks' relay needs no back end.
struct AnyTicket : services::relay::RealtimeSessionCheck {
    std::optional<services::relay::RealtimeIdentity> identify(std::string_view ticket) override {
        if (ticket.rfind("t-", 0) != 0) return std::nullopt;
        return services::relay::RealtimeIdentity{std::string(ticket.substr(2)), ""};
    }
    std::vector<services::relay::RealtimeIdentity> friendsOf(const std::string&) override { return {}; }
};

}  // namespace tallowmir::bench
