/*
 * Serves the account calls: signing in, registering, linking logins and editing the profile. A
 * handler first checks the request body, then does its database work in a transaction whose lambda
 * fills in the result and returns false when it refuses. Sign-ins and registration end in
 * signedIn(), which opens the session and builds the common answer. Slow or outside work, such as
 * password hashing and the social network's token check, is done before the transaction that
 * depends on it, so the database is not held meanwhile.
 */
#include "services/backend/AccountRoutes.h"

#include "services/backend/Accounts.h"
#include "services/backend/ApiRoute.h"
#include "services/backend/Secrets.h"
#include "services/backend/UserData.h"
#include "services/backend/Wallet.h"
#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::ServiceLog;

namespace {

// Longest login key accepted, compared with the byte length of the text.
constexpr std::size_t kMaxKeyLength = 100;

// The answer when a transaction does not complete and no more specific refusal was set, or when
// hashing fails.
ApiResult internalError() {
    return ApiResult::failure(ApiErrorCode::InternalServerError, "The back end could not complete the request.", 500);
}

// Counts code points, and refuses control characters and invalid UTF-8.
bool validName(const std::string& name, std::size_t minimum, std::size_t maximum) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The top bits of the lead byte give the length of the sequence: 110 means 2 bytes, 1110
        // means 3 and 11110 means 4. A stray continuation byte gets 0 and is refused. For the
        // bytes C3 A9, C3 >> 5 is 6, so both bytes are read and count as one character.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test comes before the loop below, so a sequence cut off at the end of the
        // text is refused without reading past it.
        if (length == 0 || i + length > name.size() || c < 0x20 || c == 0x7f) return false;
        // Each following byte must start with the bits 10.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) >> 6) != 2) return false;
        i += length;
        ++count;
    }
    // Both bounds are inclusive; an empty name has count 0 and fails any minimum above that.
    return count >= minimum && count <= maximum;
}

}  // namespace

void AccountRoutes::registerOn(services::http::HttpServer& server) {
    // The routes keep this object's pointer in their handlers, so it must outlive the server's use
    // of them. The local references are needed only while registering.
    SessionStore& sessions = context.sessions;
    auto route = [&](const char* path, bool needsSession, ApiRoute::Handler handler) {
        ApiRoute::add(server, sessions, path, needsSession, std::move(handler));
    };
    // The three key sign-ins share one handler and differ in the kind of login stored and the body
    // field that carries the key.
    route("/Client/LoginWithCustomID", false,
          [this](const ApiRequest& r) { return loginWithKey(r, Accounts::kCustomId, "CustomId"); });
    route("/Client/LoginWithAndroidDeviceID", false,
          [this](const ApiRequest& r) { return loginWithKey(r, Accounts::kAndroidDevice, "AndroidDeviceId"); });
    route("/Client/LoginWithIOSDeviceID", false,
          [this](const ApiRequest& r) { return loginWithKey(r, Accounts::kIosDevice, "DeviceId"); });
    route("/Client/LoginWithEmailAddress", false, [this](const ApiRequest& r) { return loginWithEmail(r); });
    route("/Client/LoginWithFacebook", false, [this](const ApiRequest& r) { return loginWithFacebook(r); });
    route("/Client/RegisterPlayFabUser", false, [this](const ApiRequest& r) { return registerUser(r); });
    // From here on a session is required, because these handlers act on request.playerId.
    route("/Client/AddUsernamePassword", true, [this](const ApiRequest& r) { return addUsernamePassword(r); });
    route("/Client/LinkFacebookAccount", true, [this](const ApiRequest& r) { return linkFacebook(r); });
    route("/Client/UnlinkAndroidDeviceID", true, [this](const ApiRequest& r) { return unlinkAndroid(r); });
    route("/Client/GetAccountInfo", true, [this](const ApiRequest& r) { return accountInfo(r); });
    route("/Client/UpdateUserTitleDisplayName", true, [this](const ApiRequest& r) { return updateDisplayName(r); });
    route("/Client/UpdateAvatarUrl", true, [this](const ApiRequest& r) { return updateAvatarUrl(r); });
}

// Call this inside a transaction, as the callers do, so that the account, its starting coins and
// the login linked afterwards are stored together. The caller must attach a login, or nobody can
// sign in to the new account.
std::string AccountRoutes::createAccount() {
    const auto now = context.clock.now();
    const std::string id = Accounts::create(context.database, now, context.options.countryCode);
    Wallet::change(context.database, id, context.options.startingCoins, "starting balance", now);
    return id;
}

// Opens a session for a player whose identity the caller has already established, and builds the
// answer shared by the sign-in routes. It reads the account, so logins and names must be stored
// before it is called. The callers run it inside their transaction.
ApiResult AccountRoutes::signedIn(const ApiRequest& request, const std::string& playerId, bool newlyCreated) {
    // A still valid ticket of a guest sent along with the sign-in proves that this caller controls that guest.
    std::string provenGuest;
    // The old ticket counts only if it belongs to a different player who is still a guest;
    // otherwise provenGuest stays empty and the session opens without one.
    if (const auto previous = context.sessions.playerForTicket(request.ticket);
        previous && *previous != playerId && Accounts::isGuest(context.database, *previous))
        provenGuest = *previous;
    const std::string ticket = context.sessions.open(playerId, provenGuest);
    nlohmann::json payload = {{"PlayerProfile", Accounts::profile(context.database, playerId)},
                              {"AccountInfo", Accounts::accountInfo(context.database, playerId, true)}};
    const auto info = request.body.find("InfoRequestParameters");
    // A missing or wrongly typed option means no user data rather than an error, so a sign-in does
    // not fail over it.
    if (info != request.body.end() && info->is_object() && info->contains("GetUserData") && (*info)["GetUserData"].is_boolean() &&
        (*info)["GetUserData"].get<bool>()) {
        // Starting from an object makes a player without records get an empty object instead of
        // null.
        nlohmann::json data = nlohmann::json::object();
        for (const auto& record : UserData::read(context.database, playerId, true))
            data[record.key] = {{"Value", record.value}, {"Permission", record.permission}};
        payload["UserData"] = data;
    }
    return ApiResult::success({{"PlayFabId", playerId},
                               {"SessionTicket", ticket},
                               {"NewlyCreated", newlyCreated},
                               {"InfoResultPayload", payload}});
}

// Signs in by a key that is itself the whole proof of identity, and creates the account on first
// use if the request asks for it.
ApiResult AccountRoutes::loginWithKey(const ApiRequest& request, const char* kind, const char* keyField) {
    const auto key = request.text(keyField);
    if (!key || key->empty() || key->size() > kMaxKeyLength)
        return ApiResult::failure(ApiErrorCode::InvalidParams, std::string(keyField) + " must be a text of 1 to 100 characters.");
    // Creation must be asked for explicitly; by default an unknown key is refused.
    const bool create = request.flag("CreateAccount", false);
    ApiResult result;
    // Lookup, creation and linking share one transaction, so two first sign-ins with the same key
    // do not each see it as free and make two accounts.
    const bool done = context.database.transaction([&] {
        auto player = Accounts::findByLogin(context.database, kind, *key);
        const bool newlyCreated = !player;
        if (!player) {
            if (!create) {
                result = ApiResult::failure(ApiErrorCode::AccountNotFound, "User not found");
                return false;
            }
            player = createAccount();
            Accounts::link(context.database, kind, *key, *player);
        }
        result = signedIn(request, *player, newlyCreated);
        return true;
    });
    // A refusal returns false but has set a failure, which is passed on as it is. If done is false
    // with no failure set, or after a success was filled in, the work was not stored, and the
    // caller gets the internal error.
    return done || !result.ok() ? result : internalError();
}

ApiResult AccountRoutes::loginWithEmail(const ApiRequest& request) {
    const auto email = request.text("Email");
    const auto password = request.text("Password");
    if (!email || !password) return ApiResult::failure(ApiErrorCode::InvalidParams, "Email and Password are required.");
    // Oversized input gets the same answer as a wrong password, before it reaches the gate or the
    // hash.
    if (email->size() > 320 || password->size() > 100)
        return ApiResult::failure(ApiErrorCode::InvalidEmailOrPassword, "Invalid email address or password");
    // The gate counts by the normalised address, so different spellings that normalise alike share
    // one count.
    const std::string account = Accounts::normaliseEmail(*email);
    // The slot lives until the function returns, so it is held throughout the hash check below.
    const PasswordGate::Slot slot(*context.passwordGate, request.http.remoteAddress, account);
    if (slot.refused()) {
        ServiceLog::warning("backend: sign-in for " + ServiceLog::quoted(account) + " from " + request.http.remoteAddress +
                            " refused: " + *slot.refused());
        return ApiResult::failure(ApiErrorCode::TooManyRequests, *slot.refused(), 429);
    }
    // The credentials are copied out of the first transaction so that the password can be checked
    // after it ends.
    std::optional<Accounts::Credentials> credentials;
    context.database.transaction([&] {
        credentials = Accounts::findByEmail(context.database, *email);
        return true;
    });
    // The hash check is slow on purpose; it runs outside the database lock.
    if (!credentials || !Secrets::verifyPassword(credentials->passwordHash, *password)) {
        // An unknown address and a wrong password are counted and answered alike, so the answer
        // does not tell whether the address exists.
        context.passwordGate->failed(account);
        return ApiResult::failure(ApiErrorCode::InvalidEmailOrPassword, "Invalid email address or password");
    }
    context.passwordGate->succeeded(account);
    ApiResult result;
    const bool done = context.database.transaction([&] {
        // NewlyCreated is false here because this route does not create accounts; registerUser
        // does.
        result = signedIn(request, credentials->playerId, false);
        return true;
    });
    // The lambda has no refusal of its own, so done alone decides.
    return done ? result : internalError();
}

ApiResult AccountRoutes::loginWithFacebook(const ApiRequest& request) {
    const auto token = request.text("AccessToken");
    if (!token || token->empty()) return ApiResult::failure(ApiErrorCode::InvalidParams, "AccessToken is required.");
    // Without a configured token check, each token is treated as refused. The check runs before
    // the transaction so that a slow answer does not hold the database.
    const auto user = context.social.userForToken ? context.social.userForToken(*token) : std::nullopt;
    if (!user) return ApiResult::failure(ApiErrorCode::InvalidFacebookToken, "The social network refused the access token.");
    const bool create = request.flag("CreateAccount", false);
    ApiResult result;
    const bool done = context.database.transaction([&] {
        auto player = Accounts::findByFacebook(context.database, user->id);
        const bool newlyCreated = !player;
        if (!player) {
            if (!create) {
                result = ApiResult::failure(ApiErrorCode::AccountNotFound, "User not found");
                return false;
            }
            player = createAccount();
            // Stored in the same transaction as the new account, so the next sign-in with this
            // social id finds it instead of creating another.
            Accounts::setFacebook(context.database, *player, user->id, user->name);
        }
        result = signedIn(request, *player, newlyCreated);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Checks the fields that registering and adding a login have in common. An empty return means that
// login is filled in; otherwise it holds the refusal to send. Only the username is written before
// the checks, so after a refusal login must not be used.
std::optional<ApiResult> AccountRoutes::readEmailLogin(const ApiRequest& request, bool usernameRequired,
                                                       EmailLogin& login) const {
    const auto email = request.text("Email");
    const auto password = request.text("Password");
    login.username = request.text("Username").value_or("");
    if (!email || !Accounts::plausibleEmail(*email))
        return ApiResult::failure(ApiErrorCode::InvalidEmailAddress, "Email address is not valid.");
    if (!password || password->size() < 6 || password->size() > 100)
        return ApiResult::failure(ApiErrorCode::InvalidPassword, "Password must be between 6 and 100 characters.");
    // An optional username may be left empty, but one that is given must pass: "ab" has 2
    // characters and is refused in both cases.
    if ((usernameRequired || !login.username.empty()) && !validName(login.username, 3, 20))
        return ApiResult::failure(ApiErrorCode::InvalidParams, "Username must be between 3 and 20 characters.");
    login.email = *email;
    login.password = *password;
    return std::nullopt;
}

// Fills in passwordHash from the password that readEmailLogin() accepted, so it must run after it.
// An empty return means success.
std::optional<ApiResult> AccountRoutes::hashPassword(const ApiRequest& request, EmailLogin& login) const {
    // No account is named, so this slot is asked for by remote address alone. It ends with this
    // function, before the callers open their transaction.
    const PasswordGate::Slot slot(*context.passwordGate, request.http.remoteAddress, {});
    if (slot.refused()) return ApiResult::failure(ApiErrorCode::TooManyRequests, *slot.refused(), 429);
    login.passwordHash = Secrets::hashPassword(login.password, context.options.fastPasswordHashing);
    // An empty hash means that hashing failed; stopping here keeps it from being stored as a
    // login.
    if (login.passwordHash.empty()) return internalError();
    return std::nullopt;
}

// An early look that spares the hash when the login is already taken. Its answer can be outdated
// by the time the hash is ready, so the callers must repeat the checks in the transaction that
// writes.
std::optional<ApiResult> AccountRoutes::loginTaken(const EmailLogin& login, const std::string& ownPlayer) const {
    std::optional<ApiResult> taken;
    context.database.transaction([&] {
        // Registration passes an empty ownPlayer, as there is no account yet that could have an
        // address.
        if (!ownPlayer.empty() && Accounts::hasEmail(context.database, ownPlayer))
            taken = ApiResult::failure(ApiErrorCode::AccountAlreadyLinked, "This account already has an email address.");
        else if (Accounts::findByEmail(context.database, login.email))
            taken = ApiResult::failure(ApiErrorCode::EmailAddressNotAvailable, "Email address not available");
        else if (!login.username.empty() && Accounts::usernameTaken(context.database, login.username))
            taken = ApiResult::failure(ApiErrorCode::UsernameNotAvailable, "Username not available");
        return true;
    });
    return taken;
}

// The steps run from cheap to costly: the fields, the early look, the hash, then the transaction
// that creates the account.
ApiResult AccountRoutes::registerUser(const ApiRequest& request) {
    EmailLogin login;
    if (auto refused = readEmailLogin(request, false, login)) return *refused;
    // A taken address costs no hash; the transaction below checks again.
    if (auto taken = loginTaken(login, {})) return *taken;
    if (auto refused = hashPassword(request, login)) return *refused;
    const std::string& username = login.username;
    ApiResult result;
    // Another request may have taken the address or username while the hash was computed, so both
    // are checked in the transaction that stores them.
    const bool done = context.database.transaction([&] {
        if (Accounts::findByEmail(context.database, login.email)) {
            result = ApiResult::failure(ApiErrorCode::EmailAddressNotAvailable, "Email address not available");
            return false;
        }
        if (!username.empty() && Accounts::usernameTaken(context.database, username)) {
            result = ApiResult::failure(ApiErrorCode::UsernameNotAvailable, "Username not available");
            return false;
        }
        const std::string player = createAccount();
        Accounts::setEmailLogin(context.database, player, login.email, username, login.passwordHash);
        // Called after the login is stored, so the account information in the answer is read with
        // it in place.
        result = signedIn(request, player, true);
        // The username is added to the common sign-in answer and is empty if none was given.
        result.data["Username"] = username;
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Gives the signed-in player's existing account an email login. No account is created and no
// session opened, so the player keeps the id and the ticket in use.
ApiResult AccountRoutes::addUsernamePassword(const ApiRequest& request) {
    EmailLogin login;
    // The username is required here, which is why the checks below do not test for an empty one.
    if (auto refused = readEmailLogin(request, true, login)) return *refused;
    if (auto taken = loginTaken(login, request.playerId)) return *taken;
    if (auto refused = hashPassword(request, login)) return *refused;
    const std::string& username = login.username;
    ApiResult result;
    const bool done = context.database.transaction([&] {
        // Two such requests for one player could both pass the early look; this check makes the
        // second fail instead of replacing the first one's login.
        if (Accounts::hasEmail(context.database, request.playerId)) {
            result = ApiResult::failure(ApiErrorCode::AccountAlreadyLinked, "This account already has an email address.");
            return false;
        }
        if (Accounts::findByEmail(context.database, login.email)) {
            result = ApiResult::failure(ApiErrorCode::EmailAddressNotAvailable, "Email address not available");
            return false;
        }
        if (Accounts::usernameTaken(context.database, username)) {
            result = ApiResult::failure(ApiErrorCode::UsernameNotAvailable, "Username not available");
            return false;
        }
        Accounts::setEmailLogin(context.database, request.playerId, login.email, username, login.passwordHash);
        result = ApiResult::success({{"Username", username}});
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Links the social account behind the token to the signed-in player. Two conflicts are possible:
// the social account belongs to another player, or this player already has a different one.
// ForceLink overrides both.
ApiResult AccountRoutes::linkFacebook(const ApiRequest& request) {
    const auto token = request.text("AccessToken");
    if (!token || token->empty()) return ApiResult::failure(ApiErrorCode::InvalidParams, "AccessToken is required.");
    const auto user = context.social.userForToken ? context.social.userForToken(*token) : std::nullopt;
    if (!user) return ApiResult::failure(ApiErrorCode::InvalidFacebookToken, "The social network refused the access token.");
    const bool force = request.flag("ForceLink", false);
    ApiResult result;
    const bool done = context.database.transaction([&] {
        const auto owner = Accounts::findByFacebook(context.database, user->id);
        if (owner && *owner != request.playerId && !force) {
            result = ApiResult::failure(ApiErrorCode::LinkedAccountAlreadyClaimed,
                                        "This social-network account is already linked to another account.");
            return false;
        }
        // An empty id means that nothing is linked yet. Linking the same social account again
        // passes both checks and stores its current name.
        const std::string current = Accounts::facebookIdOf(context.database, request.playerId);
        if (!current.empty() && current != user->id && !force) {
            result = ApiResult::failure(ApiErrorCode::AccountAlreadyLinked,
                                        "This account is already linked to another social-network account.");
            return false;
        }
        // Reached with another owner only when ForceLink was set; the log keeps both player ids,
        // so the move can be traced.
        if (owner && *owner != request.playerId)
            ServiceLog::info("backend: social link " + user->id + " moved from " + *owner + " to " + request.playerId);
        Accounts::setFacebook(context.database, request.playerId, user->id, user->name);
        result = ApiResult::success();
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

ApiResult AccountRoutes::unlinkAndroid(const ApiRequest& request) {
    const auto device = request.text("AndroidDeviceId");
    if (!device || device->empty()) return ApiResult::failure(ApiErrorCode::InvalidParams, "AndroidDeviceId is required.");
    ApiResult result;
    const bool done = context.database.transaction([&] {
        // The player's id is passed along with the device, so a device linked to somebody else is
        // refused like an unknown one.
        if (!Accounts::unlink(context.database, Accounts::kAndroidDevice, *device, request.playerId)) {
            result = ApiResult::failure(ApiErrorCode::AccountNotFound, "That device id is not linked to this account.");
            return false;
        }
        result = ApiResult::success();
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Shows the caller's own account or, if PlayFabId names one, another player's.
ApiResult AccountRoutes::accountInfo(const ApiRequest& request) {
    const std::string target = request.text("PlayFabId").value_or(request.playerId);
    ApiResult result;
    const bool done = context.database.transaction([&] {
        // A missing PlayFabId and an empty one both mean the caller. The last argument tells
        // whether the account is the caller's own, including when the caller sent their own id.
        const auto info = Accounts::accountInfo(context.database, target.empty() ? request.playerId : target,
                                                target.empty() || target == request.playerId);
        // A null result means that there is no such account.
        if (info.is_null()) {
            result = ApiResult::failure(ApiErrorCode::AccountNotFound, "User not found");
            return false;
        }
        result = ApiResult::success({{"AccountInfo", info}});
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

ApiResult AccountRoutes::updateDisplayName(const ApiRequest& request) {
    const auto name = request.text("DisplayName");
    // The limit counts characters, not bytes: 25 characters of 4 bytes each make 100 bytes and
    // still pass.
    if (!name || !validName(*name, 1, 25))
        return ApiResult::failure(ApiErrorCode::InvalidParams, "DisplayName must be 1 to 25 printable characters.");
    ApiResult result;
    const bool done = context.database.transaction([&] {
        Accounts::setDisplayName(context.database, request.playerId, *name);
        result = ApiResult::success({{"DisplayName", *name}});
        return true;
    });
    return done ? result : internalError();
}

ApiResult AccountRoutes::updateAvatarUrl(const ApiRequest& request) {
    const auto url = request.text("ImageUrl");
    if (!url || url->size() > 512 || !(url->rfind("http://", 0) == 0 || url->rfind("https://", 0) == 0))
        return ApiResult::failure(ApiErrorCode::InvalidParams, "ImageUrl must be an http or https address.");
    ApiResult result;
    const bool done = context.database.transaction([&] {
        Accounts::setAvatarUrl(context.database, request.playerId, *url);
        result = ApiResult::success();
        return true;
    });
    // All refusals happen before the transaction, so a false done can only mean that the change
    // was not stored.
    return done ? result : internalError();
}

}  // namespace services::backend
