#pragma once

#include <string>
#include <vector>

namespace tallowmir {

// The back-end client, reduced to what the saved state and the match call until the client itself is
// built. The match's calls are virtual and only counted here, so tests can record them.
class PlayFabManager {
public:
    static inline PlayFabManager* Instance = nullptr;

    virtual ~PlayFabManager() = default;

    bool loggedIn_PlayFab = false;
    bool isLoggedAnonymous = false;
    bool showLogin = false;

    // Local sign-out: nothing is sent to the back end.
    void LogOutPlayfab() {
        loggedIn_PlayFab = false;
        isLoggedAnonymous = false;
        showLogin = true;
    }

    // Adds to the "Weekly Wins" and "Monthly Wins" statistics.
    virtual void setLeaderboardWinData(int wins) { winDataAdded += wins; }
    // Asks for the bot accounts of a fake match.
    virtual void getBotData() { ++botDataRequests; }
    // Asks for another player's public statistics.
    virtual void getUserPublicData(const std::u16string& playFabId) { publicDataRequests.push_back(playFabId); }

    std::vector<std::u16string> publicDataRequests;

    // Runs a cloud script with its arguments as JSON; nothing waits for the answer.
    virtual void executeCloudScript(const std::string& functionName, const std::string& argumentsJson) {
        cloudScripts.push_back({functionName, argumentsJson});
    }

    struct CloudScriptCall {
        std::string functionName;
        std::string argumentsJson;
    };
    std::vector<CloudScriptCall> cloudScripts;
    int winDataAdded = 0;
    int botDataRequests = 0;
};

}  // namespace tallowmir
