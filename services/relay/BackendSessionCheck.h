#pragma once

#include "services/backend/BackendService.h"
#include "services/relay/RealtimeSessionCheck.h"

namespace services::relay {

// Whose ticket it is, by the stand-in back end's own sessions, with the account's display name.
class BackendSessionCheck : public RealtimeSessionCheck {
public:
    explicit BackendSessionCheck(services::backend::BackendService& backend) : backend(backend) {}

    std::optional<RealtimeIdentity> identify(std::string_view sessionTicket) override;
    std::vector<RealtimeIdentity> friendsOf(const std::string& playerId) override;

private:
    services::backend::BackendService& backend;
};

}  // namespace services::relay
