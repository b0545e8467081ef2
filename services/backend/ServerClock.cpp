/*
 * Reads the system clock in whole seconds, dropping the fraction: 12.9 becomes 12.
 */
#include "services/backend/ServerClock.h"

#include <chrono>

namespace services::backend {

std::int64_t SystemServerClock::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace services::backend
