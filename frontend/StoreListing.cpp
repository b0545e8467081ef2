/*
 * Builds the web address of an app's store page: a store address, taken from the current service
 * connection or else from the shipped settings, gets a fixed path and the percent-encoded package
 * identifier.
 */
#include "frontend/StoreListing.h"

#include <cctype>

#include "platform/services/ServiceConnection.h"
#include "platform/services/ServiceSettings.h"

namespace tallowmir {

std::string StoreListing::configuredStoreAddress() {
    if (const auto* connection = platform::services::ServiceConnection::current()) return connection->settings().storeAddress;
    return platform::services::ServiceSettings::loadShipped().storeAddress;
}

std::string StoreListing::url(const std::string& storeAddress, const std::string& packageIdentifier) {
    static const char* hex = "0123456789ABCDEF";
    std::string address = storeAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    std::string out = address + "/store/apps/details?id=";
    for (unsigned char c : packageIdentifier) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits give the first digit and the low four the second, so a space,
            // 0x20, becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace tallowmir
