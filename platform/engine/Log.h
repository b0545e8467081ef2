#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::engine {

enum class LogLevel { Info, Warning, Error };

// The developers' debug log. Lines go to standard error unless a sink is set (tests capture them); a
// message of several lines is written as that many lines, each with its level.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // Returns the sink that was set before, so a test can put it back.
    static Sink setSink(Sink sink);

    static const char* levelName(LogLevel level);

    // Outside text for a log line: in quotes, control characters and quotes escaped, cut to `limit` bytes,
    // so no input can forge a line or flood the log.
    static std::string quoted(std::string_view text, std::size_t limit = 200);
};

}  // namespace platform::engine
