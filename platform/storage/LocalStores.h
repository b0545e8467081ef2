#pragma once

#include <filesystem>

#include "platform/storage/SodiumCredentialStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/storage/Stores.h"

namespace platform::storage {

// The real stores of one data folder, as the app opens them at start.
class LocalStores {
public:
    explicit LocalStores(const std::filesystem::path& folder)
        : preferenceStore(folder / SqlitePreferenceStore::kFileName), credentialStore(folder) {}

    Stores stores() { return Stores{&preferenceStore, &credentialStore}; }
    SqlitePreferenceStore& preferences() { return preferenceStore; }
    SodiumCredentialStore& credentials() { return credentialStore; }

private:
    SqlitePreferenceStore preferenceStore;
    SodiumCredentialStore credentialStore;
};

}  // namespace platform::storage
