/*
 * Ties the economy paths to their handlers, which share one back-end context and a script runner
 * built on it; registerOn must be called before any of them can be reached.
 */
#pragma once

#include "services/backend/ApiRequest.h"
#include "services/backend/ApiResult.h"
#include "services/backend/BackendContext.h"
#include "services/backend/CloudScripts.h"
#include "services/http/HttpServer.h"

namespace services::backend {

// Cloud scripts, the coin balance, the catalogue, friends and server time.
class EconomyRoutes {
public:
    // Only a reference is kept, so the context has to outlive this object.
    explicit EconomyRoutes(BackendContext& context) : context(context), scripts(context) {}
    void registerOn(services::http::HttpServer& server);

private:
    ApiResult executeCloudScript(const ApiRequest& request);
    ApiResult inventory(const ApiRequest& request);
    ApiResult friends(const ApiRequest& request);
    ApiResult time(const ApiRequest& request);

    BackendContext& context;
    CloudScripts scripts;
};

}  // namespace services::backend
