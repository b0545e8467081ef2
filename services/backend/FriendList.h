#pragma once

#include <string>
#include <vector>

#include "services/backend/BackendContext.h"

namespace services::backend {

// A player's friends on the back end: the social-network friends of the linked account who play too.
class FriendList {
public:
    struct Friend {
        std::string playerId;
        std::string socialId;
        std::string socialName;
    };

    // Asks the social network outside any transaction; empty without a linked account.
    static std::vector<Friend> of(BackendContext& context, const std::string& playerId);
};

}  // namespace services::backend
