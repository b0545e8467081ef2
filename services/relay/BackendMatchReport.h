#pragma once

#include "services/backend/BackendService.h"
#include "services/relay/RelayMatchReport.h"

namespace services::relay {

// Writes what the relay saw of a match into the back end's match records, scoring each board there.
class BackendMatchReport : public RelayMatchReport {
public:
    explicit BackendMatchReport(services::backend::BackendService& backend) : backend(backend) {}

    void matchStarted(const std::string& matchId, const std::string& firstPlayer, const std::string& secondPlayer) override;
    void boardSent(const std::string& matchId, const std::string& player, const std::vector<std::u16string>& rows) override;
    void forfeited(const std::string& matchId, const std::string& player) override;
    void playerAway(const std::string& matchId, const std::string& player, bool away) override;

private:
    services::backend::BackendService& backend;
};

}  // namespace services::relay
