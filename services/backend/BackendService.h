/*
 * Holds the whole back end in one object: the database, sessions, password gate and scorer, the
 * context that points at them, and the route groups working on that context. The caller constructs
 * it, calls open() and goes on only if that gives true, then registers the routes. The social and
 * ad hooks start empty and are set afterwards.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "services/backend/AccountRoutes.h"
#include "services/backend/BackendContext.h"
#include "services/backend/Database.h"
#include "services/backend/EconomyRoutes.h"
#include "services/backend/MatchScorer.h"
#include "services/backend/PlayerDataRoutes.h"
#include "services/backend/ServerClock.h"
#include "services/backend/SessionStore.h"
#include "services/http/HttpServer.h"

namespace services::backend {

// The stand-in game back end: one POST route per client operation under /Client/, stored in
// <data dir>/backend.sqlite. The relay and the chat check players with sessions().
class BackendService {
public:
    BackendService(const ServerClock& clock, BackendOptions options);

    bool open(const std::filesystem::path& dataDirectory);
    void registerOn(services::http::HttpServer& server);

    // Set after construction because the context starts with empty hooks. A std::function throws
    // when called while empty, so its users must test it or be wired first.
    void setSocialLink(SocialLink link) { context.social = std::move(link); }
    void setAdCompletionTaker(std::function<bool(const std::string&)> taker) { context.takeAdCompletion = std::move(taker); }

    SessionStore& sessions() { return sessionStore; }
    Database& database() { return db; }
    const ServerClock& clock() const { return context.clock; }
    MatchScorer& scorer() { return matchScorer; }
    BackendContext& backendContext() { return context; }

private:
    // The declaration order is a rule. The context keeps references to db and sessionStore and the
    // address of passwordGate, so these come before it, and the route groups, built from the
    // context, come after it. Destruction runs in reverse, which takes the routes down before what
    // they use.
    Database db;
    MatchScorer matchScorer;
    PasswordGate passwordGate;
    SessionStore sessionStore;
    BackendContext context;
    AccountRoutes accountRoutes;
    PlayerDataRoutes playerDataRoutes;
    EconomyRoutes economyRoutes;
};

}  // namespace services::backend
