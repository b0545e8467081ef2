#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::engine {

enum class LogLevel { Info, Warning, Error };

// The developers' debug log. Lines go to standard error unless a sink is set (tests capture them).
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
};

}  // namespace platform::engine
