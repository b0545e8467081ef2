#pragma once

#include <string>

namespace platform::services {

// Why a service call failed: the service's own JSON error, or a transport failure (httpStatus 0).
struct ServiceError {
    int httpStatus = 0;
    std::string error;      // "AccountNotFound", "ConnectionError", ...
    int errorCode = 0;      // the service's number (1012 for a social link claimed elsewhere, ...)
    std::string errorMessage;

    static constexpr int kConnectionError = 2;
    static constexpr int kInvalidResponse = 3;

    static ServiceError connection(const std::string& reason) { return {0, "ConnectionError", kConnectionError, reason}; }
    // Parses the service's error body; anything else becomes an InvalidResponse error.
    static ServiceError fromAnswer(int httpStatus, const std::string& body);
};

}  // namespace platform::services
