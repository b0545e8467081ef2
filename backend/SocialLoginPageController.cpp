/*
 * Runs one login attempt at a time and reports a single result through finish, which then destroys
 * the page. A refused login only shows its message and allows another try, while success,
 * cancelling or a missing connection ends the page.
 */
#include "backend/SocialLoginPageController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::ServiceConnection;
using platform::services::ServiceError;
using platform::services::SocialNetworkClient;

void SocialLoginPageController::finish(const SocialLoginResult& result) {
    if (finished) return;
    // Set before the callback runs, so a callback that leads back here cannot report a second
    // result.
    finished = true;
    if (onResult) onResult(result);
    gameObject().destroy();
}

void SocialLoginPageController::loginClicked() {
    if (waiting || finished) return;
    ServiceConnection* connection = ServiceConnection::current();
    if (connection == nullptr) {
        Log::warning("no service connection: the social network cannot be reached");
        finish({});
        return;
    }
    const std::string name = nameField ? toUtf8(nameField->text()) : std::string();
    const std::string password = passwordField ? toUtf8(passwordField->text()) : std::string();
    // Set before the request goes out, so that even a reply arriving during the call finds the
    // flag set and can clear it.
    waiting = true;
    if (errorText) errorText->text.clear();
    // The reply may come after the page was cancelled and destroyed; the Ref lets both handlers
    // notice that and stop.
    Ref<SocialLoginPageController> self(this);
    connection->social().login(
        name, password, true,
        [self](const SocialNetworkClient::Login& login) {
            if (!self) return;
            self->waiting = false;
            self->finish({true, login.accessToken, login.userId});
        },
        [self](const ServiceError& error) {
            if (!self) return;
            self->waiting = false;
            if (self->errorText) self->errorText->text = platform::engine::fromUtf8(error.errorMessage);
        });
}

// Cancelling works during a pending login too: the empty result is reported, and a late success is
// dropped by the handler's check or by finish.
void SocialLoginPageController::cancelClicked() { finish({}); }

void SocialLoginPageController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SocialLoginPageController>("SocialLoginPageController")
        .field("nameField", &SocialLoginPageController::nameField)
        .field("passwordField", &SocialLoginPageController::passwordField)
        .field("errorText", &SocialLoginPageController::errorText)
        .method("loginClicked", &SocialLoginPageController::loginClicked)
        .method("cancelClicked", &SocialLoginPageController::cancelClicked);
}

}  // namespace tallowmir
