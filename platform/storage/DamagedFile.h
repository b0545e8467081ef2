#pragma once

#include <filesystem>

namespace platform::storage {

// Keeps a store file that cannot be read, so that nothing is lost and it can be looked at later.
class DamagedFile {
public:
    // Renames the file to "<name>.damaged-<UTC time>[-n]" next to it, never over an existing file,
    // and logs where it went. Returns the new path, or an empty path when the rename failed.
    static std::filesystem::path moveAside(const std::filesystem::path& file, const char* reason);
};

}  // namespace platform::storage
