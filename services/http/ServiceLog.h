#pragma once

#include <string>
#include <string_view>

namespace services::http {

// The services write the developers' log from several I/O threads; this keeps their lines whole and in order.
class ServiceLog {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    // Client text for a log line: quoted, escaped and cut short.
    static std::string quoted(std::string_view text);
};

}  // namespace services::http
