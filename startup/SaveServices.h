#pragma once

namespace platform::engine {
class TimeSource;
}
namespace platform::storage {
class PreferenceStore;
class CredentialStore;
}

namespace tallowmir {

class Analytics;

// What the game's saved state reaches outside itself. The app sets these at start; tests point them at
// stores over a temporary folder and at a test clock. Unset stores mean nothing is saved (logged);
// an unset clock reads the system's; unset analytics go to the log.
struct SaveServices {
    platform::storage::PreferenceStore* preferences = nullptr;
    platform::storage::CredentialStore* credentials = nullptr;
    Analytics* analytics = nullptr;
    const platform::engine::TimeSource* clock = nullptr;
};

}  // namespace tallowmir
