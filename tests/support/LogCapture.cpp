/*
 * Installs a log sink that stores each line in a list, and searches that list for text, with or
 * without a given level.
 */
#include "tests/support/LogCapture.h"

namespace tests {

LogCapture::LogCapture() {
    // The sink holds `this`, so it must be replaced before the object goes. Nested captures must
    // therefore end in reverse order. The text is copied because a view does not own it.
    previous = platform::engine::Log::setSink(
        [this](platform::engine::LogLevel level, std::string_view text) { captured.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { platform::engine::Log::setSink(std::move(previous)); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const Line& line : captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(platform::engine::LogLevel level, const std::string& fragment) const {
    for (const Line& line : captured)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tests
