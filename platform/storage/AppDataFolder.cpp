/*
 * Picks the app's data folder from the first usable source and creates it on request. Choosing
 * touches no disk content, so a caller must create the folder before storing anything in it.
 */
#include "platform/storage/AppDataFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace platform::storage {

namespace {
// A variable set to empty text counts as unset, so the search goes on.
const char* nonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}
}  // namespace

std::filesystem::path AppDataFolder::resolve(const std::filesystem::path& explicitFolder) {
    if (!explicitFolder.empty())
        return explicitFolder;
    if (const char* folder = nonEmptyEnvironment(kEnvironmentVariable))
        return folder;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = nonEmptyEnvironment("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "tallowmir";
    if (const char* home = nonEmptyEnvironment("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "tallowmir";
    // Last resort when no variable helps: a hidden folder under the working directory.
    return std::filesystem::current_path() / ".tallowmir";
}

bool AppDataFolder::ensureExists(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    // Parents get the default permissions; only the last folder is made owner-only, by mkdir
    // below.
    if (!folder.parent_path().empty())
        std::filesystem::create_directories(folder.parent_path(), error);
    // mkdir also fails if another process made the folder since the first check; the second check
    // accepts that.
    if (::mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, error)) {
        engine::Log::error("Cannot create the data folder " + folder.string());
        return false;
    }
    return true;
}

}  // namespace platform::storage
