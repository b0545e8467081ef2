#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "services/http/HttpResponse.h"

namespace services::backend {

// Error codes the back end answers (errorCode in the JSON error).
enum class ApiErrorCode : int {
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidEmailAddress = 1005,
    EmailAddressNotAvailable = 1006,
    InvalidPassword = 1007,
    UsernameNotAvailable = 1009,
    AccountAlreadyLinked = 1011,
    LinkedAccountAlreadyClaimed = 1012,
    InvalidFacebookToken = 1013,
    NotAuthenticated = 1074,
    InvalidEmailOrPassword = 1142,
    ProfileNotFound = 1139,
    TooManyRequests = 1199,
    StatisticNotWritable = 1300,
    CloudScriptRefused = 1400,
    CloudScriptNotFound = 1401,
    // A refusal that may turn into a payment: the relay has not recorded the match's result yet.
    MatchResultPending = 1402,
    InternalServerError = 1500,
};

// The answer of one back-end operation: data on success, else an error for the client's error callback.
struct ApiResult {
    nlohmann::json data = nlohmann::json::object();
    int status = 200;
    std::string error;
    ApiErrorCode errorCode = ApiErrorCode::InvalidParams;
    std::string message;

    bool ok() const { return status == 200; }
    static ApiResult success(nlohmann::json data = nlohmann::json::object());
    static ApiResult failure(ApiErrorCode code, std::string message, int status = 400);
    static const char* errorName(ApiErrorCode code);
    services::http::HttpResponse toResponse() const;
};

}  // namespace services::backend
