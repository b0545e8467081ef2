/*
 * Builds the outcome of an operation and turns it into the HTTP answer. The status alone decides
 * which kind it is: 200 sends the data in an envelope, anything else sends the error fields.
 */
#include "services/backend/ApiResult.h"

namespace services::backend {

ApiResult ApiResult::success(nlohmann::json data) {
    // The defaults already mean success, including status 200. The errorCode keeps its
    // InvalidParams default, so it has meaning only when ok() is false.
    ApiResult result;
    result.data = std::move(data);
    return result;
}

ApiResult ApiResult::failure(ApiErrorCode code, std::string message, int status) {
    ApiResult result;
    // Must not be 200, or ok() would hold and toResponse would send empty data in place of the
    // error.
    result.status = status;
    result.errorCode = code;
    result.error = errorName(code);
    result.message = std::move(message);
    return result;
}

const char* ApiResult::errorName(ApiErrorCode code) {
    // Having no default label lets compilers warn when a new code lacks a name here; the return
    // after the switch covers values outside the enumeration.
    switch (code) {
        case ApiErrorCode::InvalidParams: return "InvalidParams";
        case ApiErrorCode::AccountNotFound: return "AccountNotFound";
        case ApiErrorCode::InvalidEmailAddress: return "InvalidEmailAddress";
        case ApiErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
        case ApiErrorCode::InvalidPassword: return "InvalidPassword";
        case ApiErrorCode::UsernameNotAvailable: return "UsernameNotAvailable";
        case ApiErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
        case ApiErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
        case ApiErrorCode::InvalidFacebookToken: return "InvalidFacebookToken";
        case ApiErrorCode::NotAuthenticated: return "NotAuthenticated";
        case ApiErrorCode::InvalidEmailOrPassword: return "InvalidEmailOrPassword";
        case ApiErrorCode::ProfileNotFound: return "ProfileNotFound";
        case ApiErrorCode::TooManyRequests: return "TooManyRequests";
        case ApiErrorCode::StatisticNotWritable: return "StatisticNotWritable";
        case ApiErrorCode::CloudScriptRefused: return "CloudScriptRefused";
        case ApiErrorCode::CloudScriptNotFound: return "CloudScriptNotFound";
        case ApiErrorCode::MatchResultPending: return "MatchResultPending";
        case ApiErrorCode::InternalServerError: return "InternalServerError";
    }
    return "Error";
}

services::http::HttpResponse ApiResult::toResponse() const {
    if (ok()) return services::http::HttpResponse::json({{"code", 200}, {"status", "OK"}, {"data", data}});
    // The HTTP status and the error code travel separately: a missing session answers with status
    // 401 but code 1074.
    return services::http::HttpResponse::error(status, error, static_cast<int>(errorCode), message);
}

}  // namespace services::backend
