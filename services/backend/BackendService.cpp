/*
 * Builds the back end from its parts and brings it up: the constructor ties the stores and route
 * groups together through one shared context, open() prepares libsodium, the database file, the
 * tables and the bots, and registerOn() hands the routes to the HTTP server.
 */
#include "services/backend/BackendService.h"

#include <system_error>

#include "services/backend/BackendSchema.h"
#include "services/backend/BotSeed.h"
#include "services/backend/Secrets.h"
#include "services/http/ServiceLog.h"

namespace services::backend {

// Members are built in the order the header declares them, whatever the order here. The gate and
// the session store read options before the context moves it away, so they must stay declared
// ahead of it.
BackendService::BackendService(const ServerClock& clock, BackendOptions options)
    : passwordGate(clock, options.passwordHashing),
      sessionStore(clock, options.sessionLifetimeSeconds),
      context{db, sessionStore, clock, std::move(options), {}, {}, &passwordGate},
      accountRoutes(context),
      playerDataRoutes(context),
      economyRoutes(context) {}

bool BackendService::open(const std::filesystem::path& dataDirectory) {
    if (!Secrets::initialise()) {
        services::http::ServiceLog::error("backend: libsodium failed to start");
        return false;
    }
    // With an error_code the call does not throw, and a directory that exists already is no error.
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (!db.open(dataDirectory / "backend.sqlite", context.options.walLimitBytes)) return false;
    // The order matters: seeding looks up its marker in the meta table, which the schema step
    // creates.
    return BackendSchema::create(db) && BotSeed::seedIfNew(db, context.clock.now());
}

void BackendService::registerOn(services::http::HttpServer& server) {
    accountRoutes.registerOn(server);
    playerDataRoutes.registerOn(server);
    economyRoutes.registerOn(server);
}

}  // namespace services::backend
