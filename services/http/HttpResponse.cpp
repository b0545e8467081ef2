/*
 * Builds the answers that handlers and connections send. Errors are passed through the JSON
 * builder with their own status, so the HTTP status and the code in the body agree.
 */
#include "services/http/HttpResponse.h"

namespace services::http {

HttpResponse HttpResponse::json(const nlohmann::json& value, int status) {
    HttpResponse response;
    response.status = status;
    // Invalid UTF-8 from a client must not throw while answering.
    response.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

HttpResponse HttpResponse::text(std::string body, std::string contentType, int status) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

// A 413 named "RequestTooLarge" carries that name in "error" and "PayloadTooLarge" in "status",
// because the latter comes from reasonFor and not from the caller.
HttpResponse HttpResponse::error(int status, std::string_view error, int errorCode, std::string_view message) {
    return json({{"code", status},
                 {"status", reasonFor(status)},
                 {"error", std::string(error)},
                 {"errorCode", errorCode},
                 {"errorMessage", std::string(message)}},
                status);
}

const char* HttpResponse::reasonFor(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 409: return "Conflict";
        case 413: return "PayloadTooLarge";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        case 503: return "ServiceUnavailable";
    }
    // A status without a case, such as 502, still yields a valid string, which the JSON builder
    // needs.
    return "Error";
}

}  // namespace services::http
