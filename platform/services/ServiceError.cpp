/*
 * Turns the body of a failed call into a ServiceError, taking a string errorMessage as the sign of
 * the service's own error and tolerating text that is not JSON.
 */
#include "platform/services/ServiceError.h"

#include <nlohmann/json.hpp>

namespace platform::services {

ServiceError ServiceError::fromAnswer(int httpStatus, const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("errorMessage") && json["errorMessage"].is_string()) {
        ServiceError error{httpStatus, json.value("error", ""), 0, json["errorMessage"].get<std::string>()};
        // A missing or non-integer code leaves 0, so a quoted "1012" is not converted.
        if (json.contains("errorCode") && json["errorCode"].is_number_integer()) error.errorCode = json["errorCode"].get<int>();
        return error;
    }
    return {httpStatus, "InvalidResponse", kInvalidResponse, "The service answered HTTP " + std::to_string(httpStatus)};
}

}  // namespace platform::services
