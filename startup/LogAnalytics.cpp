/*
 * Turns an analytics event into one readable log line: describe() builds the text from the event
 * name and its parameters, and customEvent() hands it to the log at info level.
 */
#include "startup/LogAnalytics.h"

#include <type_traits>

#include "platform/engine/Log.h"

namespace tallowmir {

std::string LogAnalytics::describe(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line(name);
    for (const AnalyticsParameter& parameter : parameters) {
        line += " " + parameter.name + "=";
        std::visit(
            [&line](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The bool case must come first: std::to_string would promote a bool to int and
                // print 1 or 0. Strings need their own branch because std::to_string takes numbers
                // only.
                if constexpr (std::is_same_v<T, bool>)
                    line += value ? "true" : "false";
                else if constexpr (std::is_same_v<T, std::string>)
                    line += value;
                else
                    line += std::to_string(value);
            },
            parameter.value);
    }
    return line;
}

void LogAnalytics::customEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    platform::engine::Log::info("Analytics event: " + describe(name, parameters));
}

}  // namespace tallowmir
