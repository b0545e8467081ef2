#include "services/relay/BackendSessionCheck.h"

#include "services/backend/Accounts.h"

namespace services::relay {

std::optional<RealtimeIdentity> BackendSessionCheck::identify(std::string_view sessionTicket) {
    const auto player = sessions.playerForTicket(std::string(sessionTicket));
    if (!player) return std::nullopt;
    RealtimeIdentity identity{*player, {}};
    database.transaction([&] {
        identity.displayName = services::backend::Accounts::displayName(database, *player);
        return true;
    });
    return identity;
}

}  // namespace services::relay
