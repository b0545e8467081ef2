/*
 * Signs the player in at start with whatever the device has stored, and offers the calls for
 * registering, linking and renaming. Sign-ins come together in onLoginSuccess, which records the
 * account and logs in to the room service under the same identity. Credentials go through the
 * small helpers at the top. Requests answer later through callbacks, which hold a Ref and test it
 * because the controller may be gone by then.
 */
#include "backend/PlayfabController.h"

#include "menu/RegisterOrLoginUserMenuController.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/SecureRandom.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::BackendApi;
using platform::services::ServiceError;

namespace {

// May be null, so stored and keep test it: reading then gives an empty string and writing does
// nothing.
platform::storage::CredentialStore* secrets() { return GlobalVars::saveServices.credentials; }

std::u16string stored(const char* key) { return secrets() ? secrets()->get(key) : std::u16string(); }

void keep(const char* key, const std::u16string& value) {
    if (secrets()) secrets()->set(key, value);
}

// Fixed values sent with the device id by loginWithAndroid.
constexpr const char* kOperatingSystem = "Linux";
constexpr const char* kDeviceModel = "Desktop";

}  // namespace

// The first controller to wake becomes the instance and survives scene changes. A later one leaves
// it alone, and the test in onDestroy keeps that later one from clearing it.
void PlayfabController::awake() {
    if (instance == nullptr) {
        instance = this;
        engine().dontDestroyOnLoad(gameObject());
    }
}

void PlayfabController::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Returns null after a warning when there is no connection. Callers then simply return, so neither
// their success nor their error callback runs.
BackendApi* PlayfabController::api() const {
    auto* connection = platform::services::ServiceConnection::current();
    if (connection == nullptr) Log::warning("Playfab error: no service connection");
    return connection ? &connection->backend() : nullptr;
}

// Makes 16 random digits on first use and stores them, so later calls give the same id and reach
// the same guest account. Without a credential store nothing is kept, and each call makes a new
// id.
std::string PlayfabController::deviceId() {
    std::u16string id = stored(kDeviceId);
    if (id.empty()) {
        id = fromUtf8(platform::storage::SecureRandom::decimalDigits(16));
        keep(kDeviceId, id);
    }
    return toUtf8(id);
}

// Undoes the "email password" form that loginWithEmailAndPass stores. Only the first space splits,
// so a password may contain spaces: "user one two" gives "user" and "one two". Text without a
// space comes back whole, with an empty password.
std::pair<std::string, std::string> PlayfabController::splitCredentials(const std::u16string& credentials) {
    const std::string text = toUtf8(credentials);
    const auto space = text.find(' ');
    if (space == std::string::npos) return {text, std::string()};
    return {text.substr(0, space), text.substr(space + 1)};
}

std::u16string PlayfabController::newPlayerName() {
    return u"Player#" + fromUtf8(std::to_string(random().range(100000, 999999)));
}

// The stored logins are tried in a fixed order: social token, then e-mail, then device id. Only
// one is used per start; if the token is refused, the error is logged and the e-mail is not tried.
void PlayfabController::start() {
    requestParams = {true, true, true};
    const std::u16string token = stored(kFacebookToken);
    const std::u16string creds = stored(kCredsEmail);
    if (!token.empty()) {
        loginWithFacebook(toUtf8(token));
    } else if (!creds.empty()) {
        const auto [email, pass] = splitCredentials(creds);
        loginWithEmailAndPass(email, pass);
    } else {
        Ref<PlayfabController> self(this);
        // The device sign-ins hand the result straight to the given callback, so onLoginSuccess
        // has to be called here. The social and e-mail sign-ins call it themselves.
        loginWithAndroid([self](const BackendApi::SignIn& result) {
            if (self) self->onLoginSuccess(result);
        });
    }
}

void PlayfabController::onPlayfabError(const ServiceError& error) { Log::warning("Playfab error: " + error.errorMessage); }

// Called before a social or e-mail sign-in, since the account may change and onLoginSuccess logs
// in to the room service again with the new identity.
void PlayfabController::disconnectRoomService() {
    if (MultiplayerGameController::instance && MultiplayerGameController::instance->isConnected)
        MultiplayerGameController::instance->photonDisconnect();
}

void PlayfabController::loginWithFacebook(const std::string& token) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    disconnectRoomService();
    Ref<PlayfabController> self(this);
    backend->loginWithFacebook(
        token, true,
        [self, token](const BackendApi::SignIn& result) {
            if (!self) return;
            self->onLoginSuccess(result);
            // The token is stored only after a successful sign-in, so a refused one never replaces
            // a stored one that works.
            keep(kFacebookToken, fromUtf8(token));
            self->isGuestAccount = false;
            GlobalVars::setIsPlayFabConnected(true);
        },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

void PlayfabController::loginWithEmailAndPass(const std::string& email, const std::string& pass) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    disconnectRoomService();
    Ref<PlayfabController> self(this);
    backend->loginWithEmail(
        email, pass,
        [self, email, pass](const BackendApi::SignIn& result) {
            if (!self) return;
            // Joined with one space, the form splitCredentials takes apart at the next start.
            keep(kCredsEmail, fromUtf8(email + " " + pass));
            self->onLoginSuccess(result);
            self->isGuestAccount = false;
            GlobalVars::setIsPlayFabConnected(true);
        },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

void PlayfabController::loginWithAndroid(SignInCallback callback) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->loginWithAndroidDeviceId(deviceId(), kOperatingSystem, kDeviceModel, true, std::move(callback),
                                      [self](const ServiceError& error) {
                                          if (self) self->onPlayfabError(error);
                                      });
}

// Sends the same stored id as loginWithAndroid, but as a custom id instead of a device id.
void PlayfabController::loginWithEditor(SignInCallback callback) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->loginWithCustomId(deviceId(), true, std::move(callback), [self](const ServiceError& error) {
        if (self) self->onPlayfabError(error);
    });
}

void PlayfabController::loginWithIOS(SignInCallback callback) {
    // This platform has one kind of device id; the iOS sign-in uses it as the Android one does.
    loginWithAndroid(std::move(callback));
}

// Finishes a sign-in in one of two ways. An existing account already has a name, so the form
// closes and the room login follows at once. A new account first gets a generated name, and the
// room login waits until the back end confirms it.
void PlayfabController::onLoginSuccess(const BackendApi::SignIn& result) {
    authContex = result.sessionTicket;
    if (!result.newlyCreated) {
        if (registerOrLoginController) registerOrLoginController->DestroyMe();
        playfabID = fromUtf8(result.playFabId);
        displayName = fromUtf8(result.displayName);
        GlobalVars::setPlayerName(displayName);
        if (MultiplayerGameController::instance) MultiplayerGameController::instance->photonLogIn(playfabID, displayName);
        return;
    }
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    const std::u16string id = fromUtf8(result.playFabId);
    backend->updateDisplayName(
        toUtf8(newPlayerName()),
        [self, id](const std::string& name) {
            // Uses the name the back end returned, not the one requested. It stands before the
            // test of self, so the room login goes ahead even if this controller is gone.
            if (MultiplayerGameController::instance) MultiplayerGameController::instance->photonLogIn(id, fromUtf8(name));
            if (!self) return;
            self->displayName = fromUtf8(name);
            GlobalVars::setPlayerName(self->displayName);
            GlobalVars::isPlayerNameChanged = false;
        },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

// Registering does not finish the sign-in itself. It goes on to loginWithEmailAndPass, so storing
// the credentials and setting the account state happen in one place.
void PlayfabController::resiterWithEmailAndPass(const std::string& email, const std::string& pass) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->registerUser(
        email, pass,
        [self, email, pass](const BackendApi::SignIn&) {
            if (self) self->loginWithEmailAndPass(email, pass);
        },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

// Adds the social login to the account that is signed in now, without signing in again. On failure
// nothing stored changes and the device id stays linked.
void PlayfabController::linkWithFacebook(const std::string& token) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->linkFacebook(
        token, true,
        [self, token] {
            Log::info("facebook login success");
            if (!self) return;
            if (self->registerOrLoginController) self->registerOrLoginController->DestroyMe();
            keep(kFacebookToken, fromUtf8(token));
            // The device id is unlinked only after the social link has succeeded; the other way
            // round, a failed link could leave the account with no way to sign in.
            self->unlinkDeviceId();
        },
        [](const ServiceError& error) { Log::warning("facebook login error: " + error.errorMessage); });
}

void PlayfabController::unlinkDeviceId() {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->unlinkAndroidDeviceId(
        deviceId(), [] { Log::info("android unlinking done"); },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

// Sends the player's chosen name to the back end. The pop-up closes only on success, so after a
// refusal it is still there for another try.
void PlayfabController::displayNameChosen(const std::u16string& name) {
    BackendApi* backend = api();
    if (backend == nullptr) return;
    Ref<PlayfabController> self(this);
    backend->updateDisplayName(
        toUtf8(name),
        [self, name](const std::string&) {
            if (!self) return;
            self->displayName = name;
            if (self->chooseNamePopUpInstance) self->chooseNamePopUpInstance->destroy();
            if (MultiplayerGameController::instance)
                MultiplayerGameController::instance->photonReconnectWithNewIDAndName(self->playfabID, self->displayName);
        },
        [self](const ServiceError& error) {
            if (self) self->onPlayfabError(error);
        });
}

void PlayfabController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<PlayfabController>("PlayfabController").field("chooseNamePopPrefab", &PlayfabController::chooseNamePopPrefab);
}

}  // namespace tallowmir
