#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallowmir {

struct AnalyticsParameter {
    std::string name;
    std::variant<bool, int, double, std::string> value;
};

// Custom analytics events with named parameters, as the analytics service takes them.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void customEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace tallowmir
