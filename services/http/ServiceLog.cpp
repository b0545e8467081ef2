/*
 * Forwards log lines to the engine's log while holding one mutex shared by the three levels;
 * quoting takes no lock, as it only builds a string.
 */
#include "services/http/ServiceLog.h"

#include <mutex>

#include "platform/engine/Log.h"

namespace services::http {

namespace {
// Built on first use, which C++ makes thread-safe, so it is ready even for a line logged during
// static initialisation.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

void ServiceLog::info(std::string_view message) {
    std::lock_guard lock(logMutex());
    platform::engine::Log::info(message);
}

void ServiceLog::warning(std::string_view message) {
    std::lock_guard lock(logMutex());
    platform::engine::Log::warning(message);
}

void ServiceLog::error(std::string_view message) {
    std::lock_guard lock(logMutex());
    platform::engine::Log::error(message);
}

std::string ServiceLog::quoted(std::string_view text) { return platform::engine::Log::quoted(text); }

}  // namespace services::http
