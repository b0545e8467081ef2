/*
 * Turns form-encoded text into a map of decoded names and values, and encodes single strings for
 * the way back. The parser cuts at each '&', then at the first '=', and decodes only the cut
 * pieces, so an escaped '&' or '=' inside a value never splits it.
 */
#include "services/http/FormFields.h"

namespace services::http {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

FormFields FormFields::parse(std::string_view encoded) {
    FormFields form;
    while (!encoded.empty()) {
        const auto end = encoded.find('&');
        const std::string_view pair = encoded.substr(0, end);
        // With no '&' left the view becomes empty and the loop ends after this pair.
        encoded = end == std::string_view::npos ? std::string_view() : encoded.substr(end + 1);
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        const std::string name = decode(pair.substr(0, equals));
        // "a=b=c" gives the name "a" and the value "b=c"; a bare "a" is stored with an empty
        // value, so get still finds it.
        const std::string value = equals == std::string_view::npos ? std::string() : decode(pair.substr(equals + 1));
        form.fields.emplace(name, value);  // the first of repeated names wins
    }
    return form;
}

std::string FormFields::decode(std::string_view encoded) {
    std::string text;
    text.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0 && hexValue(encoded[i + 2]) >= 0) {
            text += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            // For "%41" the sum is 4 * 16 + 1 = 65, 'A'; this skips to the last digit and the
            // loop's own step moves past it.
            i += 2;
        } else {
            text += c;  // a stray '%' stays as it is
        }
    }
    return text;
}

std::string FormFields::encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // Taken as unsigned so that bytes above 127 shift to an index within 0 to 15.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::optional<std::string> FormFields::get(const std::string& name) const {
    const auto found = fields.find(name);
    if (found == fields.end()) return std::nullopt;
    return found->second;
}

}  // namespace services::http
