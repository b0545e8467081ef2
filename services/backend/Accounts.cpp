/*
 * Stores player accounts as rows of the players table and answers the questions sign-in, linking
 * and merging ask about them. Custom and device ids sit in a separate logins table, while e-mail,
 * user name and Facebook identity are columns of the player's own row. An account merged into
 * another keeps its row with merged_into set, and the three sign-in lookups skip such rows. No
 * transaction is opened here, so a check followed by a write, such as usernameTaken before
 * setEmailLogin, holds together just as far as the caller's transaction does.
 */
#include "services/backend/Accounts.h"

#include <algorithm>
#include <cctype>

#include "services/backend/Secrets.h"

namespace services::backend {

std::string Accounts::create(Database& database, std::int64_t now, const std::string& country) {
    std::string id;
    // Draws again while the id is in use. Merged rows count as in use, because exists does not
    // look at merged_into, so an absorbed account's id is not given to a new player.
    do {
        id = Secrets::randomHex(8);
    } while (exists(database, id));
    // The new row has no way to sign in yet: until link, setEmailLogin or setFacebook follows,
    // none of the lookups can find it.
    database.prepare("INSERT INTO players (id, created_at, country) VALUES (?, ?, ?)").bind(1, id).bind(2, now).bind(3, country).run();
    return id;
}

bool Accounts::exists(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT 1 FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step();
}

std::optional<std::string> Accounts::findByLogin(Database& database, const std::string& kind, const std::string& key) {
    // The join drops a login whose player is absent or merged, so such a login reads as unknown
    // rather than opening the absorbed account.
    auto query = database.prepare(
        "SELECT l.player_id FROM logins l JOIN players p ON p.id = l.player_id WHERE l.kind = ? AND l.key = ? AND p.merged_into IS NULL");
    query.bind(1, kind).bind(2, key);
    if (!query.step()) return std::nullopt;
    return query.text(0);
}

void Accounts::link(Database& database, const std::string& kind, const std::string& key, const std::string& playerId) {
    // On a uniqueness conflict the new row replaces the old one without an error, so a caller that
    // must not take over another player's login has to ask findByLogin first.
    database.prepare("INSERT OR REPLACE INTO logins (kind, key, player_id) VALUES (?, ?, ?)").bind(1, kind).bind(2, key).bind(3, playerId).run();
}

bool Accounts::unlink(Database& database, const std::string& kind, const std::string& key, const std::string& playerId) {
    // Matching player_id as well keeps one player from removing a login held by another; that case
    // deletes nothing and returns false.
    database.prepare("DELETE FROM logins WHERE kind = ? AND key = ? AND player_id = ?").bind(1, kind).bind(2, key).bind(3, playerId).run();
    return database.changes() > 0;
}

bool Accounts::isGuest(Database& database, const std::string& playerId) {
    // An account without any login row is no guest either, and an unknown id yields no row and so
    // false. A player with a device login and an e-mail gives 0 for the first test and so for the
    // whole expression.
    auto query = database.prepare(
        "SELECT email IS NULL AND facebook_id IS NULL AND merged_into IS NULL AND "
        "EXISTS (SELECT 1 FROM logins WHERE player_id = players.id) FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step() && query.integer(0) == 1;
}

std::optional<Accounts::Credentials> Accounts::findByEmail(Database& database, const std::string& email) {
    auto query = database.prepare("SELECT id, password_hash FROM players WHERE email = ? AND merged_into IS NULL");
    // The address must go through the same normalisation as in setEmailLogin, or a sign-in typed
    // with other capitals would miss the stored row. The password is not checked here; the caller
    // gets the hash to compare.
    query.bind(1, normaliseEmail(email));
    if (!query.step()) return std::nullopt;
    return Credentials{query.text(0), query.text(1)};
}

bool Accounts::hasEmail(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT email IS NOT NULL FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step() && query.integer(0) == 1;
}

bool Accounts::usernameTaken(Database& database, const std::string& username) {
    // Merged accounts are not filtered out, so their names stay taken. The name is passed as
    // given, without the lowercasing that e-mail addresses get.
    auto query = database.prepare("SELECT 1 FROM players WHERE username = ?");
    query.bind(1, username);
    return query.step();
}

void Accounts::setEmailLogin(Database& database, const std::string& playerId, const std::string& email,
                             const std::string& username, const std::string& passwordHash) {
    // All three columns are overwritten together. An empty user name is stored as NULL, so
    // accounts without a name do not share an empty one, but passing it for an account that has a
    // name erases that name.
    database.prepare("UPDATE players SET email = ?, username = ?, password_hash = ? WHERE id = ?")
        .bind(1, normaliseEmail(email))
        .bind(2, username.empty() ? std::optional<std::string>() : std::optional<std::string>(username))
        .bind(3, passwordHash)
        .bind(4, playerId)
        .run();
}

std::optional<std::string> Accounts::findByFacebook(Database& database, const std::string& facebookId) {
    auto query = database.prepare("SELECT id FROM players WHERE facebook_id = ? AND merged_into IS NULL");
    query.bind(1, facebookId);
    if (!query.step()) return std::nullopt;
    return query.text(0);
}

std::string Accounts::facebookIdOf(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT facebook_id FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step() ? query.text(0) : std::string();
}

void Accounts::setFacebook(Database& database, const std::string& playerId, const std::string& facebookId,
                           const std::string& facebookName) {
    // The link moves: whoever held it before loses it.
    database.prepare("UPDATE players SET facebook_id = NULL, facebook_name = '' WHERE facebook_id = ?").bind(1, facebookId).run();
    // Has to come after the clearing update, which would otherwise wipe the link just written. If
    // the player already held this id, the link is cleared and set again with the new name.
    database.prepare("UPDATE players SET facebook_id = ?, facebook_name = ? WHERE id = ?")
        .bind(1, facebookId).bind(2, facebookName).bind(3, playerId).run();
}

std::string Accounts::displayName(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT display_name FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step() ? query.text(0) : std::string();
}

void Accounts::setDisplayName(Database& database, const std::string& playerId, const std::string& name) {
    database.prepare("UPDATE players SET display_name = ? WHERE id = ?").bind(1, name).bind(2, playerId).run();
}

void Accounts::setAvatarUrl(Database& database, const std::string& playerId, const std::string& url) {
    database.prepare("UPDATE players SET avatar_url = ? WHERE id = ?").bind(1, url).bind(2, playerId).run();
}

void Accounts::markMerged(Database& database, const std::string& guestId, const std::string& intoId) {
    // Hides the row from findByEmail and findByFacebook even though its e-mail and Facebook
    // columns keep their values.
    database.prepare("UPDATE players SET merged_into = ? WHERE id = ?").bind(1, intoId).bind(2, guestId).run();
    // Removes what still points to the guest; logins already relinked to intoId carry that id and
    // survive.
    database.prepare("DELETE FROM logins WHERE player_id = ?").bind(1, guestId).run();
}

nlohmann::json Accounts::profile(Database& database, const std::string& playerId) {
    auto query = database.prepare("SELECT display_name, avatar_url, country, facebook_id FROM players WHERE id = ?");
    query.bind(1, playerId);
    // An unknown player gives a JSON null, which callers can tell from a profile whose lists are
    // merely empty.
    if (!query.step()) return nlohmann::json();
    nlohmann::json locations = nlohmann::json::array();
    if (!query.text(2).empty()) locations.push_back({{"CountryCode", query.text(2)}});
    nlohmann::json linked = nlohmann::json::array();
    if (!query.isNull(3)) linked.push_back({{"Platform", "Facebook"}, {"PlatformUserId", query.text(3)}});
    return {{"PlayerId", playerId},
            {"DisplayName", query.text(0)},
            {"AvatarUrl", query.text(1)},
            {"Locations", locations},
            {"LinkedAccounts", linked}};
}

nlohmann::json Accounts::accountInfo(Database& database, const std::string& playerId, bool own) {
    auto query = database.prepare(
        "SELECT created_at, display_name, avatar_url, username, email, facebook_id, facebook_name FROM players WHERE id = ?");
    query.bind(1, playerId);
    if (!query.step()) return nlohmann::json();
    nlohmann::json info = {{"PlayFabId", playerId},
                           {"Created", query.integer(0)},
                           {"TitleInfo", {{"DisplayName", query.text(1)}, {"AvatarUrl", query.text(2)}}}};
    // The login name, the e-mail address and the social-network identity are the owner's to see.
    if (!own) return info;
    info["Username"] = query.text(3);
    info["PrivateInfo"] = {{"Email", query.text(4)}};
    if (!query.isNull(5)) info["FacebookInfo"] = {{"FacebookId", query.text(5)}, {"FullName", query.text(6)}};
    return info;
}

std::string Accounts::normaliseEmail(const std::string& email) {
    std::string lower = email;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool Accounts::plausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const auto dot = email.rfind('.');
    // Requires text between the '@' and the last dot, and after that dot. With '@' at index 1 in a
    // 5-character address, the dot must be at index 3: at 2 the domain name is empty, at 4 nothing
    // follows.
    return email.size() <= 254 && dot != std::string::npos && dot > at + 1 && dot + 1 < email.size();
}

}  // namespace services::backend
