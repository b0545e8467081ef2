#pragma once

#include <string>

namespace tallowmir {

// The app's page in the store: the store's web address with the path "/store/apps/details" and the app's
// package identifier as the query key "id".
struct StoreListing {
    // The store's address from the service settings (the run's connection, else the shipped file).
    static std::string configuredStoreAddress();
    // A screen's own address when its scene data sets one, else the configured one.
    static std::string storeAddressOr(const std::string& own) { return own.empty() ? configuredStoreAddress() : own; }

    // The identifier is percent-encoded, so nothing in it can change the address it lands in.
    static std::string url(const std::string& storeAddress, const std::string& packageIdentifier);
};

}  // namespace tallowmir
