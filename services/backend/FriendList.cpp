/*
 * Finds friends in three steps: one transaction reads the player's linked social id, the social
 * network is asked, and a second transaction matches its users to players.
 */
#include "services/backend/FriendList.h"

#include "services/backend/Accounts.h"

namespace services::backend {

std::vector<FriendList::Friend> FriendList::of(BackendContext& context, const std::string& playerId) {
    std::string socialId;
    context.database.transaction([&] {
        socialId = Accounts::facebookIdOf(context.database, playerId);
        return true;
    });
    if (socialId.empty() || !context.social.friendsOf) return {};
    // No transaction is open during this call, so a slow answer does not keep other requests from
    // the database.
    const auto socialFriends = context.social.friendsOf(socialId);
    std::vector<Friend> friends;
    context.database.transaction([&] {
        for (const auto& user : socialFriends)
            if (const auto player = Accounts::findByFacebook(context.database, user.id))  // a friend who never played has none
                friends.push_back({*player, user.id, user.name});
        return true;
    });
    return friends;
}

}  // namespace services::backend
