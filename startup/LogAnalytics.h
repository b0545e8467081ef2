#pragma once

#include "startup/Analytics.h"

namespace tallowmir {

// Writes each event to the developers' log, where no analytics service is connected.
class LogAnalytics : public Analytics {
public:
    void customEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    // "gameStarted isPrivacyAccepted=false", the form the log line takes.
    static std::string describe(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
};

}  // namespace tallowmir
