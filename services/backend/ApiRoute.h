#pragma once

#include <functional>
#include <string>

#include "services/backend/ApiRequest.h"
#include "services/backend/ApiResult.h"
#include "services/backend/SessionStore.h"
#include "services/http/HttpServer.h"

namespace services::backend {

// Registers one POST operation: parses the JSON body (malformed: a JSON error, logged), checks the session
// ticket of the "X-Authorization" header when the operation needs one, and turns the result into the answer.
class ApiRoute {
public:
    using Handler = std::function<ApiResult(const ApiRequest&)>;
    static void add(services::http::HttpServer& server, SessionStore& sessions, const std::string& path,
                    bool needsSession, Handler handler);
    static constexpr const char* kTicketHeader = "x-authorization";
};

}  // namespace services::backend
