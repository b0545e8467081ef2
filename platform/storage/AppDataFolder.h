#pragma once

#include <filesystem>

namespace platform::storage {

// Where the app keeps its stores. In order of precedence: an explicit folder (the app's --data-dir),
// the environment variable TALLOWMIR_DATA_DIR, $XDG_DATA_HOME/tallowmir, ~/.local/share/tallowmir.
class AppDataFolder {
public:
    static constexpr const char* kEnvironmentVariable = "TALLOWMIR_DATA_DIR";

    static std::filesystem::path resolve(const std::filesystem::path& explicitFolder = {});

    // Creates the folder (owner-only when new); false with a log line when that fails.
    static bool ensureExists(const std::filesystem::path& folder);
};

}  // namespace platform::storage
