/*
 * Fetches the news version, turns it into an integer and announces it. awake decides which
 * instance stays, start lets that one send the request, and versionArrived stores the number in
 * GlobalVars before it raises the event, so listeners can read it there.
 */
#include "frontend/NewsLoadVersion.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "frontend/NewsWebRequests.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

std::optional<int> NewsLoadVersion::parseVersion(std::string_view text) {
    // The cast matters because isspace is undefined for a negative char, which bytes above 127 can
    // be.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is taken by hand because from_chars knows no plus. A digit must follow it, since
    // from_chars would take a second minus itself and read "--5" as 5.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // 64 bits leave room for the size of the lowest int: "-2147483648" is read as 2147483648 and
    // then negated, while the same digits without the minus fail the range check.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A stop before the end means trailing characters, so "12a" is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

void NewsLoadVersion::awake() {
    if (_instance && _instance.get() != this) {
        gameObject().destroy();
        return;
    }
    _instance = this;
    if (dontDestroyOnLoad) engine().dontDestroyOnLoad(gameObject());
}

void NewsLoadVersion::start() {
    if (_instance.get() != this || asked) return;
    // Set before the answer is known and shared by all instances, so a failed request is not
    // repeated in this run.
    asked = true;
    platform::engine::Ref<NewsLoadVersion> self(this);
    NewsWebRequests::requestVersion(
        [self](const std::string& text) {
            if (self) self->versionArrived(text);
        },
        [](const std::string& reason) { Log::warning("no news version: " + reason); });
}

void NewsLoadVersion::versionArrived(const std::string& text) {
    // The raw text is kept even when it is no number; the global number and the event are then
    // left alone.
    newsVersion = platform::engine::fromUtf8(text);
    const std::optional<int> version = parseVersion(text);
    if (!version) {
        Log::warning("the news version answer is no number: '" + text.substr(0, 40) + "'");
        return;
    }
    GlobalVars::loadedNewsVersionNum = *version;
    NewsVersionUpdatedEvent.raise();
}

void NewsLoadVersion::onDestroy() {
    // A duplicate that destroys itself must not clear the reference to the instance that stays.
    if (_instance.get() == this) _instance = nullptr;
}

void NewsLoadVersion::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsLoadVersion>("NewsLoadVersion").field("dontDestroyOnLoad", &NewsLoadVersion::dontDestroyOnLoad);
}

}  // namespace tallowmir
