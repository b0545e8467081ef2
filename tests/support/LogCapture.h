#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace tests {

// Collects every log line while it lives, and puts the previous sink back afterwards.
class LogCapture {
public:
    struct Line {
        platform::engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return captured; }
    bool contains(const std::string& fragment) const;
    bool contains(platform::engine::LogLevel level, const std::string& fragment) const;
    void clear() { captured.clear(); }

private:
    std::vector<Line> captured;
    platform::engine::Log::Sink previous;
};

}  // namespace tests
