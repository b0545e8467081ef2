/*
 * Reads typed fields out of a call's JSON without throwing when a field is absent or of another
 * type. Both cases give the same empty optional, or the fallback for flags, so callers cannot tell
 * them apart.
 */
#include "services/backend/ApiRequest.h"

namespace services::backend {

std::optional<std::string> ApiRequest::textOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::int64_t> ApiRequest::integerOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    // Without this check a larger value would wrap on conversion: 9223372036854775808 is one above
    // INT64_MAX and would come out negative.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return found->get<std::int64_t>();
}

std::optional<std::string> ApiRequest::text(const char* key) const { return textOf(body, key); }

std::optional<std::int64_t> ApiRequest::integer(const char* key) const { return integerOf(body, key); }

bool ApiRequest::flag(const char* key, bool fallback) const {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_boolean()) return fallback;
    return found->get<bool>();
}

}  // namespace services::backend
