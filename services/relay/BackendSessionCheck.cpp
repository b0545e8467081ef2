/*
 * Answers who a ticket belongs to and who a player's friends are, both as player ids with display
 * names. The ids are found first, through the sessions or the friend list, and the names are then
 * read in a transaction.
 */
#include "services/relay/BackendSessionCheck.h"

#include "services/backend/Accounts.h"
#include "services/backend/FriendList.h"

namespace services::relay {

using services::backend::Accounts;

std::optional<RealtimeIdentity> BackendSessionCheck::identify(std::string_view sessionTicket) {
    const auto player = backend.sessions().playerForTicket(std::string(sessionTicket));
    // An unknown ticket ends here, before the database is used.
    if (!player) return std::nullopt;
    RealtimeIdentity identity{*player, {}};
    backend.database().transaction([&] {
        identity.displayName = Accounts::displayName(backend.database(), *player);
        return true;
    });
    return identity;
}

std::vector<RealtimeIdentity> BackendSessionCheck::friendsOf(const std::string& playerId) {
    const auto friends = services::backend::FriendList::of(backend.backendContext(), playerId);
    std::vector<RealtimeIdentity> identities;
    backend.database().transaction([&] {
        // One transaction serves the whole list, and the result keeps the friend list's order.
        for (const auto& friendOf : friends)
            identities.push_back({friendOf.playerId, Accounts::displayName(backend.database(), friendOf.playerId)});
        return true;
    });
    return identities;
}

}  // namespace services::relay
