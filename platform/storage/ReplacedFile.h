#pragma once

#include <filesystem>
#include <string>

namespace platform::storage {

// Replaces a file's whole content so that a reader, or the next run after a crash, finds either the old
// content or the new one, never a part: the bytes go to a temporary file beside it, reach the disk, and
// are then renamed over it. When any step fails the old file is left as it was and the temporary removed.
class ReplacedFile {
public:
    // mode: the new file's permissions (before the umask); 0600 keeps it to its owner.
    static bool write(const std::filesystem::path& target, const std::string& bytes, unsigned mode = 0644);
};

}  // namespace platform::storage
