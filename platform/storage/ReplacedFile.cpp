/*
 * Writes the new content to a temporary file, forces it to disk and renames it over the target, so
 * the target changes in one step.
 */
#include "platform/storage/ReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"

namespace platform::storage {

using engine::Log;

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped; a signal's
    // interruption is retried.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool ReplacedFile::write(const std::filesystem::path& target, const std::string& bytes, unsigned mode) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    ::unlink(temporary.c_str());  // a leftover of a failed write, whatever its permissions
    // O_EXCL makes sure the file is new, so mode really applies to it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        Log::error("cannot write " + target.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    // The short-circuit order keeps the rename from running unless the bytes were synced and the
    // file closed.
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        Log::error("cannot write " + target.string() + ": " + std::strerror(written && closed ? errno : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::storage
