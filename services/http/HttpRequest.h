#pragma once

#include <map>
#include <string>

namespace services::http {

// One parsed request as a route handler sees it. Header names are lower case.
struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // the target without its query, not decoded
    std::string query;   // what followed '?', not decoded
    std::map<std::string, std::string> headers;
    std::string body;
    std::string remoteAddress;

    // The header's value, or empty when absent; name in lower case.
    std::string header(const std::string& lowerCaseName) const;
};

}  // namespace services::http
