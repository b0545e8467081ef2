#pragma once

#include <optional>
#include <string>

#include "services/backend/ApiRequest.h"
#include "services/backend/ApiResult.h"
#include "services/backend/BackendContext.h"
#include "services/http/HttpServer.h"

namespace services::backend {

// Sign-ins, registration, linked accounts and the account's name and picture.
class AccountRoutes {
public:
    explicit AccountRoutes(BackendContext& context) : context(context) {}
    void registerOn(services::http::HttpServer& server);

private:
    ApiResult loginWithKey(const ApiRequest& request, const char* kind, const char* keyField);
    ApiResult loginWithEmail(const ApiRequest& request);
    ApiResult loginWithFacebook(const ApiRequest& request);
    ApiResult registerUser(const ApiRequest& request);
    ApiResult addUsernamePassword(const ApiRequest& request);
    ApiResult linkFacebook(const ApiRequest& request);
    ApiResult unlinkAndroid(const ApiRequest& request);
    ApiResult accountInfo(const ApiRequest& request);
    ApiResult updateDisplayName(const ApiRequest& request);
    ApiResult updateAvatarUrl(const ApiRequest& request);

    struct EmailLogin {
        std::string email;
        std::string username;
        std::string password;
        std::string passwordHash;
    };
    // Reads and checks an email login's fields; on a failure the answer to give is returned.
    std::optional<ApiResult> readEmailLogin(const ApiRequest& request, bool usernameRequired, EmailLogin& login) const;
    // Hashes the login's password in a slot of the password gate; on a refusal the answer to give is returned.
    std::optional<ApiResult> hashPassword(const ApiRequest& request, EmailLogin& login) const;
    // Whether the login's e-mail address and user name are still free (and the account has no e-mail yet).
    std::optional<ApiResult> loginTaken(const EmailLogin& login, const std::string& ownPlayer) const;

    // Opens the session and builds the sign-in answer; runs inside the sign-in's transaction.
    ApiResult signedIn(const ApiRequest& request, const std::string& playerId, bool newlyCreated);
    std::string createAccount();

    BackendContext& context;
};

}  // namespace services::backend
