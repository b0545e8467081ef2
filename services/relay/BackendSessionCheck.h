#pragma once

#include "services/backend/Database.h"
#include "services/backend/SessionStore.h"
#include "services/relay/RealtimeSessionCheck.h"

namespace services::relay {

// Whose ticket it is, by the stand-in back end's own sessions, with the account's display name.
class BackendSessionCheck : public RealtimeSessionCheck {
public:
    BackendSessionCheck(const services::backend::SessionStore& sessions, services::backend::Database& database)
        : sessions(sessions), database(database) {}

    std::optional<RealtimeIdentity> identify(std::string_view sessionTicket) override;

private:
    const services::backend::SessionStore& sessions;
    services::backend::Database& database;
};

}  // namespace services::relay
