#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services::http {

// The fields of an application/x-www-form-urlencoded body (or a query string), decoded.
class FormFields {
public:
    static FormFields parse(std::string_view encoded);
    static std::string decode(std::string_view encoded);
    static std::string encode(std::string_view text);

    std::optional<std::string> get(const std::string& name) const;
    const std::map<std::string, std::string>& all() const { return fields; }

private:
    std::map<std::string, std::string> fields;
};

}  // namespace services::http
