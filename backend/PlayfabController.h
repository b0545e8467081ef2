#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/services/BackendApi.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}

namespace tallowmir {

class RegisterOrLoginUserMenuController;

// A second, self-contained sign-in beside PlayFabManager: at start it signs in with what it finds stored (a
// social-network token, else e-mail credentials, else the device's id, creating an account), names a new
// account "Player#" and six digits, and signs in to the room service. No scene places it: with the
// PlayFabManager of the first scene it would be a second sign-in fighting the first.
class PlayfabController : public platform::engine::Behaviour {
public:
    using SignInCallback = std::function<void(const platform::services::BackendApi::SignIn&)>;

    static constexpr const char* kFacebookToken = "facebookAccessToken";
    static constexpr const char* kCredsEmail = "credsEmail";
    static constexpr const char* kDeviceId = "androidDeviceId";

    static inline PlayfabController* instance = nullptr;

    struct RequestParams {
        bool playerProfile = false;
        bool accountInfo = false;
        bool userData = false;
    } requestParams;

    std::u16string displayName;
    std::u16string playfabID;
    bool isGuestAccount = true;
    std::string authContex;
    platform::engine::Ref<RegisterOrLoginUserMenuController> registerOrLoginController;
    platform::engine::Template chooseNamePopPrefab;
    platform::engine::Ref<platform::engine::GameObject> chooseNamePopUpInstance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void loginWithFacebook(const std::string& token);
    void loginWithEmailAndPass(const std::string& email, const std::string& pass);
    void loginWithAndroid(SignInCallback callback);
    void loginWithEditor(SignInCallback callback);
    void loginWithIOS(SignInCallback callback);
    void resiterWithEmailAndPass(const std::string& email, const std::string& pass);
    void onLoginSuccess(const platform::services::BackendApi::SignIn& result);
    void linkWithFacebook(const std::string& token);
    void unlinkDeviceId();
    void displayNameChosen(const std::u16string& name);
    void onPlayfabError(const platform::services::ServiceError& error);

    // "credsEmail" split at its first space, so a password may hold spaces.
    static std::pair<std::string, std::string> splitCredentials(const std::u16string& stored);
    // "Player#" and a number from 100000 to 999998.
    std::u16string newPlayerName();
    // This device's id: made once from a secure source and kept with the credentials.
    static std::string deviceId();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::services::BackendApi* api() const;
    void disconnectRoomService();
};

}  // namespace tallowmir
