/*
 * Moves an unreadable store file to a time-stamped name beside it, trying further names until one
 * is free, and logs the result.
 */
#include "platform/storage/DamagedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/engine/Log.h"

namespace platform::storage {

namespace {
// The compact form has no colons or spaces, so it fits into a file name.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// TargetExists sends moveAside on to the next name, while Failed ends its loop, as another name
// would not help.
enum class MoveOutcome { Moved, TargetExists, Failed };

// link() fails when the target exists, where rename() would silently replace it.
MoveOutcome renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // For a moment both names lead to the same file; dropping the old one completes the move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveOutcome::Moved;
    }
    if (errno == EEXIST)
        return MoveOutcome::TargetExists;
    // Some file systems have no hard links: check, then rename.
    if (::access(to.c_str(), F_OK) == 0)
        return MoveOutcome::TargetExists;
    return std::rename(from.c_str(), to.c_str()) == 0 ? MoveOutcome::Moved : MoveOutcome::Failed;
}
}  // namespace

std::filesystem::path DamagedFile::moveAside(const std::filesystem::path& file, const char* reason) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    // Files set aside within the same second share a stamp, so the tries run from the plain name
    // through "-1" and "-2" up to "-999".
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        const MoveOutcome outcome = renameWithoutReplacing(file, target);
        if (outcome == MoveOutcome::Moved) {
            engine::Log::warning("Store file " + file.string() + " is damaged (" + reason + "); kept as " +
                                 target.string() + ", starting from defaults");
            return target;
        }
        if (outcome == MoveOutcome::Failed)
            break;
    }
    engine::Log::error("Store file " + file.string() + " is damaged (" + reason + ") and could not be moved aside");
    return {};
}

}  // namespace platform::storage
