/*
 * Finds a header by exact match; absent and empty ones give the same result.
 */
#include "services/http/HttpRequest.h"

namespace services::http {

std::string HttpRequest::header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace services::http
