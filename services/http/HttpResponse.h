#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services::http {

// What a route handler answers. Every service error has the same JSON shape:
// {"code": <HTTP status>, "status": <reason>, "error": <name>, "errorCode": <number>, "errorMessage": <text>}.
struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;

    static HttpResponse json(const nlohmann::json& value, int status = 200);
    static HttpResponse text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
    static HttpResponse error(int status, std::string_view error, int errorCode, std::string_view message);

    static const char* reasonFor(int status);
};

}  // namespace services::http
