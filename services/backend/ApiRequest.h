#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/http/HttpRequest.h"

namespace services::backend {

// One back-end call after its JSON body was parsed and its session ticket checked.
struct ApiRequest {
    const services::http::HttpRequest& http;
    nlohmann::json body;
    std::string playerId;  // the caller, from the session; empty for sign-ins
    std::string ticket;

    std::optional<std::string> text(const char* key) const;
    std::optional<std::int64_t> integer(const char* key) const;
    bool flag(const char* key, bool fallback = false) const;
    static std::optional<std::string> textOf(const nlohmann::json& object, const char* key);
    static std::optional<std::int64_t> integerOf(const nlohmann::json& object, const char* key);
};

}  // namespace services::backend
