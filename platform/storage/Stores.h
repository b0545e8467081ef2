#pragma once

namespace platform::storage {

class PreferenceStore;
class CredentialStore;

// The two stores the game saves into; whoever starts the game owns them.
struct Stores {
    PreferenceStore* preferences = nullptr;
    CredentialStore* credentials = nullptr;
};

}  // namespace platform::storage
