#pragma once

namespace tallowmir {

// The back-end client, reduced to what the saved state calls until the client itself is built.
class PlayFabManager {
public:
    static inline PlayFabManager* Instance = nullptr;

    bool loggedIn_PlayFab = false;
    bool isLoggedAnonymous = false;
    bool showLogin = false;

    // Local sign-out: nothing is sent to the back end.
    void LogOutPlayfab() {
        loggedIn_PlayFab = false;
        isLoggedAnonymous = false;
        showLogin = true;
    }
};

}  // namespace tallowmir
