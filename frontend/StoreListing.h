#pragma once

#include <string>

namespace tallowmir {

// The app's page in the store: the store's web address with the path "/store/apps/details" and the app's
// package identifier as the query key "id".
struct StoreListing {
    static constexpr const char* kDefaultStoreAddress = "https://store.tallowmir.example";

    // The identifier is percent-encoded, so nothing in it can change the address it lands in.
    static std::string url(const std::string& storeAddress, const std::string& packageIdentifier);
};

}  // namespace tallowmir
