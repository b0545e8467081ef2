/*
 * The command line is read from left to right into the caller's options, stopping at the first
 * argument that is unknown, lacks its value or has one out of range. Options read before a failure
 * stay set, so the result is meant for use only when parse returns true. A repeated option
 * overwrites the earlier value.
 */
#include "platform/sdl/AppOptions.h"

#include <charconv>

namespace platform::sdl {

namespace {

bool parseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be the number: "12x" stops before its end and fails, as does a value too
    // big for long long. A minus sign passes, so callers check the range.
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    // Checked before the casts, so both values fit an int; width and height stay untouched on
    // failure.
    if (w < 90 || h < 160 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

const char* AppOptions::usage() {
    return "usage: tallowmir [--scene NAME] [--practice] [--bot-level 0..4] [--timer 0..3] [--data-dir DIR] [--frames N] "
           "[--screenshot FILE] [--size WxH] [--services URL]";
}

bool AppOptions::parse(const std::vector<std::string>& arguments, AppOptions& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--practice") {
            options.practice = true;
            continue;
        }
        // An empty value counts as a missing one.
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].empty();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        long long number = 0;
        bool ok = hasValue;
        // The empty branch keeps ok false, so an option without a value goes straight to the error
        // below.
        if (!ok) {
        } else if (a == "--scene") {
            options.scene = value;
        } else if (a == "--bot-level") {
            ok = parseNumber(value, number) && number >= 0 && number <= 4;
            if (ok) options.botLevel = static_cast<int>(number);
        } else if (a == "--timer") {
            ok = parseNumber(value, number) && number >= 0 && number <= 3;
            if (ok) options.timer = static_cast<int>(number);
        } else if (a == "--data-dir") {
            options.dataDir = value;
        } else if (a == "--frames") {
            ok = parseNumber(value, number) && number >= 0;
            if (ok) options.frames = number;
        } else if (a == "--screenshot") {
            options.screenshot = value;
        } else if (a == "--services") {
            ok = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
            if (ok) options.servicesUrl = value;
        } else if (a == "--size") {
            ok = parseSize(value, options.width, options.height);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "unknown or incomplete argument '" + a + "'; " + usage();
            return false;
        }
        // Steps over the value just used.
        ++i;
    }
    // Done after the loop so that the order of --frames and --screenshot does not matter; a
    // picture needs at least one frame.
    if (options.takesScreenshot() && options.frames < 1) options.frames = 1;
    return true;
}

}  // namespace platform::sdl
