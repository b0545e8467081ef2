/*
 * Keeps users, sign-in tokens and friendships in an SQLite file and answers the /social requests
 * from it. A login checks or creates a user and hands out a token; the other POST requests carry
 * that token in their JSON body and are resolved through userForToken. The back end reaches the
 * same lookups through link(), without HTTP. Pictures need neither token nor database, as they are
 * computed from the id in the path. open() must succeed before any request that touches the
 * database.
 */
#include "services/social/SocialNetwork.h"

#include <nlohmann/json.hpp>

#include "services/backend/Secrets.h"
#include "services/http/PngEncoder.h"
#include "services/http/ServiceLog.h"

namespace services::social {

using services::backend::Secrets;
using services::http::HttpRequest;
using services::http::HttpResponse;

namespace {

// kInvalidParams goes out with status 400, 404 and 409 alike, so a client has to read the status
// or the error name to tell those cases apart.
constexpr int kInvalidParams = 1000;
constexpr int kInvalidToken = 1013;
constexpr int kInvalidLogin = 1142;

// Parses with exceptions turned off, so malformed text gives a discarded value instead of a throw.
// Arrays and bare values are refused too, since the callers look fields up by key. The log gets
// the path but not the body, which may hold a password.
std::optional<nlohmann::json> jsonBody(const HttpRequest& request) {
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        services::http::ServiceLog::warning("social: " + request.path + " sent a body that is not a JSON object");
        return std::nullopt;
    }
    return body;
}

// A missing field and one of the wrong type both become an empty string. The callers' own checks
// then refuse it: login by length, userForToken by its test for an empty token.
std::string textField(const nlohmann::json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

HttpResponse badBody() { return HttpResponse::error(400, "InvalidParams", kInvalidParams, "The body must be a JSON object."); }
HttpResponse badToken() { return HttpResponse::error(401, "InvalidAccessToken", kInvalidToken, "The access token is not valid."); }
HttpResponse failed() { return HttpResponse::error(500, "InternalServerError", 1500, "The social network failed."); }

}  // namespace

// The clock is kept by reference and has to outlive this object.
SocialNetwork::SocialNetwork(const services::backend::ServerClock& clock, std::int64_t tokenLifetimeSeconds,
                             bool fastPasswordHashing, services::backend::PasswordGateLimits passwordHashing)
    : clock(clock), tokenLifetime(tokenLifetimeSeconds), fastHashing(fastPasswordHashing), passwordGate(clock, passwordHashing) {}

// Can run on a new or an existing file, as each table is created only if absent. The primary key
// on friends holds one row per direction, so a friendship takes two rows.
bool SocialNetwork::open(const std::filesystem::path& dataDirectory) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (!database.open(dataDirectory / "social.sqlite")) return false;
    return database.transaction([&] {
        database.execute(R"sql(
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS token_digests (digest TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
DROP TABLE IF EXISTS tokens;
CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (user_id, friend_id));
)sql");
        return true;
    });
}

// Both callbacks capture this, so the link is usable only while this object lives.
services::backend::SocialLink SocialNetwork::link() {
    return {[this](const std::string& token) { return userForToken(token); },
            [this](const std::string& userId) { return friendsOf(userId); }};
}

void SocialNetwork::registerOn(services::http::HttpServer& server) {
    server.addRoute("POST", "/social/login", [this](const HttpRequest& r) { return login(r); });
    server.addRoute("POST", "/social/me", [this](const HttpRequest& r) { return me(r); });
    server.addRoute("POST", "/social/friends", [this](const HttpRequest& r) { return friends(r); });
    server.addRoute("POST", "/social/friends/add", [this](const HttpRequest& r) { return addFriend(r); });
    server.addPrefixRoute("GET", "/social/", [this](const HttpRequest& r) { return picture(r); });
}

// Looks the token up by its digest, the only form in which it is stored. A token is valid strictly
// before expires_at: issued at 1000 with a lifetime of 60, it works at 1059 and no longer at 1060.
// The cleanup in login uses the matching <= test.
std::optional<SocialNetwork::User> SocialNetwork::userForToken(const std::string& accessToken) {
    if (accessToken.empty()) return std::nullopt;
    std::optional<User> user;
    database.transaction([&] {
        auto query = database.prepare(
            "SELECT u.id, u.name FROM token_digests t JOIN users u ON u.id = t.user_id WHERE t.digest = ? AND t.expires_at > ?");
        query.bind(1, Secrets::tokenDigest(accessToken)).bind(2, clock.now());
        if (query.step()) user = User{query.text(0), query.text(1)};
        return true;
    });
    return user;
}

std::vector<SocialNetwork::User> SocialNetwork::friendsOf(const std::string& userId) {
    std::vector<User> list;
    database.transaction([&] {
        auto query = database.prepare(
            "SELECT u.id, u.name FROM friends f JOIN users u ON u.id = f.friend_id WHERE f.user_id = ? ORDER BY u.name");
        query.bind(1, userId);
        while (query.step()) list.push_back({query.text(0), query.text(1)});
        return true;
    });
    return list;
}

// Works in three steps: read the user, check or hash the password, then write the user and token.
// The password work sits between the two transactions so that neither is held open during it.
HttpResponse SocialNetwork::login(const HttpRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const std::string name = textField(*body, "name");
    const std::string password = textField(*body, "password");
    // Only a JSON true counts; 1 or "true" means no. An existing name is checked against its
    // password even when create is set.
    const bool create = body->contains("create") && (*body)["create"].is_boolean() && (*body)["create"].get<bool>();
    // The lengths are in bytes, so an accented letter in UTF-8 counts as two. Testing them first
    // keeps such requests from taking a slot in the password gate.
    if (name.size() < 3 || name.size() > 40 || password.size() < 6 || password.size() > 100)
        return HttpResponse::error(400, "InvalidParams", kInvalidParams, "A name of 3 to 40 and a password of 6 to 100 characters are needed.");
    // The slot lives until login returns, so it covers both the verifying and the hashing below.
    const services::backend::PasswordGate::Slot slot(passwordGate, request.remoteAddress, name);
    if (slot.refused()) return HttpResponse::error(429, "TooManyRequests", 1199, *slot.refused());
    std::optional<User> user;
    std::string storedHash;
    database.transaction([&] {
        auto query = database.prepare("SELECT id, password_hash FROM users WHERE name = ?");
        query.bind(1, name);
        if (query.step()) {
            user = User{query.text(0), name};
            storedHash = query.text(1);
        }
        return true;
    });
    if (user && !Secrets::verifyPassword(storedHash, password)) {
        passwordGate.failed(name);
        return HttpResponse::error(401, "InvalidLogin", kInvalidLogin, "Wrong name or password.");
    }
    std::string newHash;
    if (!user) {
        // Gives the same answer as a wrong password, so the reply does not say whether the name
        // exists.
        if (!create) return HttpResponse::error(401, "InvalidLogin", kInvalidLogin, "Wrong name or password.");
        newHash = Secrets::hashPassword(password, fastHashing);
    }
    const std::string token = Secrets::randomHex(32);
    bool conflict = false;
    const bool done = database.transaction([&] {
        if (!user) {
            // Another login may have created the name since the first lookup, so it is looked up
            // again in the transaction that inserts it.
            auto taken = database.prepare("SELECT 1 FROM users WHERE name = ?");
            taken.bind(1, name);
            if (taken.step()) {
                conflict = true;
                return false;
            }
            user = User{Secrets::randomHex(8), name};
            database.prepare("INSERT INTO users (id, name, password_hash) VALUES (?, ?, ?)")
                .bind(1, user->id).bind(2, name).bind(3, newHash).run();
        }
        // Each successful login also clears out the expired tokens of all users.
        database.prepare("DELETE FROM token_digests WHERE expires_at <= ?").bind(1, clock.now()).run();
        database.prepare("INSERT INTO token_digests (digest, user_id, expires_at) VALUES (?, ?, ?)")
            .bind(1, Secrets::tokenDigest(token)).bind(2, user->id).bind(3, clock.now() + tokenLifetime).run();
        return true;
    });
    // Tested before done, so that losing the race for a name is reported as 409 and not as the
    // general 500.
    if (conflict) return HttpResponse::error(409, "NameTaken", kInvalidParams, "That name was just taken.");
    if (!done) return failed();
    return HttpResponse::json({{"accessToken", token}, {"userId", user->id}, {"name", user->name}, {"expiresIn", tokenLifetime}});
}

HttpResponse SocialNetwork::me(const HttpRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const auto user = userForToken(textField(*body, "accessToken"));
    if (!user) return badToken();
    return HttpResponse::json({{"id", user->id}, {"name", user->name}});
}

HttpResponse SocialNetwork::friends(const HttpRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const auto user = userForToken(textField(*body, "accessToken"));
    if (!user) return badToken();
    nlohmann::json data = nlohmann::json::array();
    for (const auto& friendUser : friendsOf(user->id)) data.push_back({{"id", friendUser.id}, {"name", friendUser.name}});
    return HttpResponse::json({{"data", data}});
}

HttpResponse SocialNetwork::addFriend(const HttpRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const auto user = userForToken(textField(*body, "accessToken"));
    if (!user) return badToken();
    const std::string friendName = textField(*body, "friendName");
    bool found = false;
    const bool done = database.transaction([&] {
        auto query = database.prepare("SELECT id FROM users WHERE name = ?");
        query.bind(1, friendName);
        // Returns true although nothing was found: this is no database failure, and found stays
        // false to give the 404 below.
        if (!query.step()) return true;
        found = true;
        const std::string friendId = query.text(0);
        // Adding oneself writes nothing and is answered with the usual friend list.
        if (friendId == user->id) return true;
        // Writes both directions in one transaction, because friendsOf reads only the rows where
        // the user comes first. OR IGNORE makes adding the same friend again harmless.
        database.prepare("INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)").bind(1, user->id).bind(2, friendId).run();
        database.prepare("INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)").bind(1, friendId).bind(2, user->id).run();
        return true;
    });
    if (!done) return failed();
    if (!found) return HttpResponse::error(404, "UserNotFound", kInvalidParams, "No user named " + friendName + ".");
    return friends(request);
}

HttpResponse SocialNetwork::picture(const HttpRequest& request) {
    // /social/<id>/picture
    const std::string rest = request.path.substr(std::string("/social/").size());
    const auto slash = rest.find('/');
    // Splits "ab12/picture" at index 4 into the id "ab12" and the fixed ending. The npos test has
    // to come first, as substr would throw on it. Ids of 1 to 64 bytes pass; whether such a user
    // exists is not checked.
    if (slash == std::string::npos || rest.substr(slash) != "/picture" || slash == 0 || slash > 64)
        return HttpResponse::error(404, "NotFound", kInvalidParams, "Unknown social-network address.");
    return HttpResponse::text(pictureFor(rest.substr(0, slash)), "image/png");
}

std::string SocialNetwork::pictureFor(const std::string& userId) {
    // A colour and a pattern from the id, so friends look apart.
    std::uint32_t seed = 2166136261u;
    // Mixes each byte into a 32-bit value that wraps on overflow, so an id gives the same picture
    // each time. The cast keeps a negative char from being sign-extended.
    for (const char c : userId) seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Each channel lands in 64 to 223, darker than the figure's 240, so the figure stays visible.
    // A seed of 1000 gives 104, 67 and 64.
    const std::uint8_t r = 64 + seed % 160, g = 64 + (seed >> 8) % 160, b = 64 + (seed >> 16) % 160;
    constexpr int kSize = 64;
    std::vector<std::uint8_t> pixels(kSize * kSize * 3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = x - kSize / 2, dy = y - kSize / 2 + 6;
            // A disc around (32, 22) that reaches 10 pixels each way, so it covers rows 12 to 32.
            const bool head = (x - kSize / 2) * (x - kSize / 2) + (y - 22) * (y - 22) < 110;
            // Shoulders that widen downwards from row 37, where dy is 11 and dx may reach 9 either
            // way, until they fill the whole row from 53 on. Without dy > 10 the squared term
            // would also draw a mirrored shape above.
            const bool body = dy > 10 && dx * dx < (dy - 4) * (dy - 4) * 2;
            const bool figure = head || body;
            std::uint8_t* p = &pixels[(y * kSize + x) * 3];
            p[0] = figure ? 240 : r;
            p[1] = figure ? 240 : g;
            p[2] = figure ? 240 : b;
        }
    return services::http::PngEncoder::encodeRgb(kSize, kSize, pixels);
}

}  // namespace services::social
