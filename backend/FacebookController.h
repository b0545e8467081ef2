#pragma once

#include <string>

#include "backend/SocialLoginResult.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class PlayFabManager;

// The one component that talks to the social network: it asks the player to log in on the network's login
// page (played in-game against the stand-in network) and hands the token and user id to the back-end
// client, which signs in or links the account. It can also sign in with the token stored from an earlier
// run. Failures are announced through FacebookErrorLoggedInEvent. Kept across scene loads; found as the
// live object of its type.
class FacebookController : public platform::engine::Behaviour {
public:
    static constexpr const char* kNoInternet = "No Internet connection!";
    static constexpr const char* kCancelled = "User cancelled login";
    static constexpr const char* kInitFailed = "Failed to Initialize the Facebook SDK";

    static inline bool facebookAlreadyLogged = false;
    static inline platform::engine::Event<const std::u16string&> FacebookErrorLoggedInEvent;

    // Scene data.
    platform::engine::Template NoInternetPopUpInst;
    platform::engine::Template loginPage;

    PlayFabManager* PlayFabManagerInst = nullptr;

    void awake() override;
    void start() override;

    void loginToFacebook();
    void loginToFacebookWithMessage();
    void loginToPlayfabDirectly();
    void AuthCallback(const SocialLoginResult& result);
    void InitCallback(bool initialised);
    void OnHideApp(bool isGameShown);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void login(bool withMessage);
    platform::engine::Routine findBackEndClient();
    std::string titleId() const;
    platform::engine::Ref<platform::engine::GameObject> openPage;
};

}  // namespace tallowmir
