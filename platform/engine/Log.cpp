/*
 * Sends log messages to a replaceable sink, or to standard error when none is set. The level
 * helpers all go through write(), which splits a message into lines before output, so a sink gets
 * one line per call.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform::engine {

namespace {
Log::Sink& currentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    // Each line of the log carries its level: a message of several lines goes out as several lines.
    if (const std::size_t end = message.find('\n'); end != std::string_view::npos) {
        write(level, message.substr(0, end));
        // The rest is split in turn. A final newline adds no empty line: "a\nb\n" gives two lines,
        // while "a\n\nb" gives three.
        if (end + 1 < message.size()) write(level, message.substr(end + 1));
        return;
    }
    const Sink& sink = currentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    // The precision bounds the output, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

std::string Log::quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    const std::size_t shown = std::min(text.size(), limit);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so bytes from 0x80 up are not taken for control characters and UTF-8 passes
        // unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    // The limit counts input bytes before escaping: 250 bytes at limit 200 end in "(cut, 250
    // bytes)".
    if (shown < text.size()) out += " (cut, " + std::to_string(text.size()) + " bytes)";
    return out;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace platform::engine
