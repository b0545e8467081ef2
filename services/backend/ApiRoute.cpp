/*
 * Wraps an operation's handler in the steps shared by POST routes: parse the body, take a turn for
 * the ticket, resolve the player, then run the handler and convert its result. The stored lambda
 * refers to the session store, which must outlive the routes.
 */
#include "services/backend/ApiRoute.h"

#include <optional>

#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::HttpRequest;
using services::http::ServiceLog;

void ApiRoute::add(services::http::HttpServer& server, SessionStore& sessions, const std::string& path,
                   bool needsSession, Handler handler) {
    server.addRoute("POST", path, [&sessions, path, needsSession, handler = std::move(handler)](const HttpRequest& http) {
        // With exceptions turned off, malformed JSON comes back as a discarded value for the next
        // check. An empty body counts as an empty object.
        nlohmann::json body = http.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(http.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            ServiceLog::warning("backend: " + path + " from " + http.remoteAddress + " sent a body that is not a JSON object");
            return ApiResult::failure(ApiErrorCode::InvalidParams, "The request body must be a JSON object.").toResponse();
        }
        ApiRequest request{http, std::move(body), {}, http.header(kTicketHeader)};
        // Declared outside the condition so that the turn lasts through the ticket lookup and the
        // handler, until the response is built.
        std::optional<SessionStore::Turn> turn;
        if (!request.ticket.empty() && request.ticket.size() <= 128) turn.emplace(sessions.waitForTurn(request.ticket));
        if (needsSession) {
            const auto player = sessions.playerForTicket(request.ticket);
            if (!player)
                return ApiResult::failure(ApiErrorCode::NotAuthenticated, "This operation needs a valid session ticket.", 401)
                    .toResponse();
            request.playerId = *player;
        }
        return handler(request).toResponse();
    });
}

}  // namespace services::backend
