/*
 * Exercises the account calls of the game backend: sign-in by custom id, device id, email and
 * social token, then sessions, profiles, linking and friends. The fixture supplies the running
 * host, a client and a clock that tests move by hand. The usual path is to sign in, take the
 * player id and session ticket from the answer, and pass the ticket with later calls. Refusals are
 * told apart by the errorCode in the answer, because several share status 400.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class BackendAccounts : public ServicesFixture {};

TEST_F(BackendAccounts, CustomIdSignInCreatesOnlyWhenAsked) {
    // An unknown id is an error unless the caller asks for an account to be created.
    const auto refused = call("LoginWithCustomID", {{"CustomId", "guest-1"}, {"CreateAccount", false}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["errorCode"], 1001);

    const auto created = call("LoginWithCustomID", {{"CustomId", "guest-1"}, {"CreateAccount", true}});
    ASSERT_EQ(created.status, 200) << created.body;
    const auto data = created.json()["data"];
    // Being new here also proves that the refused call above left no account behind.
    EXPECT_TRUE(data["NewlyCreated"].get<bool>());
    EXPECT_EQ(data["InfoResultPayload"]["PlayerProfile"]["Locations"][0]["CountryCode"], "US");
    EXPECT_EQ(data["SessionTicket"].get<std::string>().size(), 64u);

    const auto again = call("LoginWithCustomID", {{"CustomId", "guest-1"}, {"CreateAccount", false}});
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(again.json()["data"]["NewlyCreated"].get<bool>());
    EXPECT_EQ(again.json()["data"]["PlayFabId"], data["PlayFabId"]);
    // Signing in again finds the same player but issues a different ticket.
    EXPECT_NE(again.json()["data"]["SessionTicket"], data["SessionTicket"]);
}

TEST_F(BackendAccounts, SessionTicketIsNeededValidAndExpires) {
    const auto player = signIn("guest-2");
    struct Case { std::string ticket; int status; };
    // A missing ticket and an unknown one get the same answer; only an issued one passes.
    const Case cases[] = {{"", 401}, {"not-a-ticket", 401}, {player.ticket, 200}};
    for (const auto& c : cases) {
        const auto answer = call("GetUserData", nlohmann::json::object(), c.ticket);
        EXPECT_EQ(answer.status, c.status) << c.ticket;
        if (c.status == 401) {
            EXPECT_EQ(answer.json()["errorCode"], 1074);
        }
    }
    EXPECT_TRUE(host->backend().sessions().ticketBelongsTo(player.ticket, player.id));
    // A live ticket is not enough: it must also match the player id it is checked against.
    EXPECT_FALSE(host->backend().sessions().ticketBelongsTo(player.ticket, "SOMEONEELSE"));

    // Moves the clock 25 hours on. The test fixes only that a ticket is dead by then, not the
    // exact moment it expires.
    clock->advance(25 * 3600);
    EXPECT_EQ(call("GetUserData", nlohmann::json::object(), player.ticket).status, 401);
    // The session store itself must give no player, so the 401 does not come from the call layer
    // alone.
    EXPECT_FALSE(host->backend().sessions().playerForTicket(player.ticket));
}

TEST_F(BackendAccounts, EveryOperationAfterSignInNeedsASession) {
    const char* operations[] = {"AddUsernamePassword", "LinkFacebookAccount", "UnlinkAndroidDeviceID", "GetAccountInfo",
                                "UpdateUserTitleDisplayName", "UpdateAvatarUrl", "GetUserData", "UpdateUserData",
                                "UpdatePlayerStatistics", "GetPlayerStatistics", "GetLeaderboard", "GetLeaderboardAroundPlayer",
                                "ExecuteCloudScript", "GetUserInventory", "GetCatalogItems", "GetFriendsList", "GetTime"};
    // One body serves for all of these and lacks arguments that some need, such as the AccessToken
    // for linking. Getting 1074 regardless shows that the session is checked before the
    // operation's own arguments.
    for (const char* operation : operations) {
        const auto answer = call(operation, {{"StatisticName", "bots"}, {"DisplayName", "Someone"}});
        EXPECT_EQ(answer.status, 401) << operation;
        EXPECT_EQ(answer.json()["errorCode"], 1074) << operation;
    }
    const auto player = signIn("catalogue");
    // With a ticket the same operation succeeds, so its 401 above came from the missing session
    // and not from an unknown name.
    const auto catalogue = call("GetCatalogItems", nlohmann::json::object(), player.ticket);
    EXPECT_EQ(catalogue.status, 200);
    EXPECT_TRUE(catalogue.json()["data"]["Catalog"].is_array());
}

TEST_F(BackendAccounts, EmailRegistrationAndSignIn) {
    struct Case { const char* email; const char* password; int errorCode; };
    // Each row has one bad field, which ties 1005 to the address and 1007 to the password. "a@b"
    // shows that an at sign alone does not make an address valid.
    const Case refusedRegistrations[] = {
        {"no-at-sign", "password1", 1005},
        {"a@b", "password1", 1005},
        {"ann@example.com", "short", 1007},
    };
    for (const auto& c : refusedRegistrations) {
        const auto answer = call("RegisterPlayFabUser", {{"Email", c.email}, {"Password", c.password}, {"RequireBothUsernameAndEmail", false}});
        EXPECT_EQ(answer.json()["errorCode"], c.errorCode) << c.email;
    }
    const auto registered = call("RegisterPlayFabUser", {{"Email", "Ann@Example.com"}, {"Password", "correct horse"}});
    ASSERT_EQ(registered.status, 200) << registered.body;
    const std::string id = registered.json()["data"]["PlayFabId"];
    // Differs from the first registration only in letter case and password, so addresses are
    // compared without regard to case.
    EXPECT_EQ(call("RegisterPlayFabUser", {{"Email", "ann@example.com"}, {"Password", "another one"}}).json()["errorCode"], 1006);

    const auto signedIn = call("LoginWithEmailAddress", {{"Email", "ann@example.com"}, {"Password", "correct horse"}});
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.json()["data"]["PlayFabId"], id);
    EXPECT_FALSE(signedIn.json()["data"]["NewlyCreated"].get<bool>());
    // The first entry has a trailing space: passwords are compared exactly and not trimmed.
    for (const char* wrong : {"correct horse ", "wrong", ""}) {
        const auto answer = call("LoginWithEmailAddress", {{"Email", "ann@example.com"}, {"Password", wrong}});
        EXPECT_EQ(answer.json()["errorCode"], 1142) << wrong;
    }
    // An unknown address gets the same code as a wrong password, so the answer does not reveal
    // which addresses have accounts.
    EXPECT_EQ(call("LoginWithEmailAddress", {{"Email", "nobody@example.com"}, {"Password", "correct horse"}}).json()["errorCode"], 1142);

    // Only a salted hash reaches the disk.
    host->stop();
    // Read after the host has stopped, so that nothing is still writing to the database.
    std::ifstream file(dataDirectory / "backend.sqlite", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // In write-ahead mode SQLite may keep recent commits in this second file, so searching the
    // main one alone could miss the password. If the file does not exist, nothing is added.
    std::ifstream wal(dataDirectory / "backend.sqlite-wal", std::ios::binary);
    bytes << wal.rdbuf();
    EXPECT_EQ(bytes.str().find("correct horse"), std::string::npos);
    // Gives the check above its meaning: without it, an unreadable or empty database would pass.
    // The text is the prefix of an encoded Argon2id hash.
    EXPECT_NE(bytes.str().find("$argon2id$"), std::string::npos);
}

TEST_F(BackendAccounts, GuestGetsEmailCredentialsAndKeepsItsId) {
    const auto guest = signIn("guest-3");
    // The ticket decides which account receives the credentials; the body holds no player id.
    const auto added = call("AddUsernamePassword", {{"Email", "bo@example.com"}, {"Password", "secret12"}, {"Username", "123456"}}, guest.ticket);
    ASSERT_EQ(added.status, 200) << added.body;
    // A fresh address and user name are refused as well, so an account that has credentials does
    // not take a second set.
    EXPECT_EQ(call("AddUsernamePassword", {{"Email", "bo2@example.com"}, {"Password", "secret12"}, {"Username", "654321"}}, guest.ticket)
                  .json()["errorCode"], 1011);
    const auto signedIn = call("LoginWithEmailAddress", {{"Email", "bo@example.com"}, {"Password", "secret12"}});
    // Signing in by email opens the guest's own account, so its progress is not split over two
    // ids.
    EXPECT_EQ(signedIn.json()["data"]["PlayFabId"], guest.id);
}

TEST_F(BackendAccounts, DisplayNameAvatarAndAccountInfo) {
    const auto ann = signIn("ann");
    const auto bob = signIn("bob");
    const auto changed = call("UpdateUserTitleDisplayName", {{"DisplayName", "Ана"}}, ann.ticket);
    ASSERT_EQ(changed.status, 200);
    EXPECT_EQ(changed.json()["data"]["DisplayName"], "Ана");
    // An empty name, one of 26 characters and one with a control character.
    for (const std::string& bad : {std::string(), std::string(26, 'x'), std::string("tab\there")})
        EXPECT_EQ(call("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, ann.ticket).status, 400) << bad;
    // Sent as raw text because the JSON library throws when it serialises invalid UTF-8. The bytes
    // ff and fe occur in no valid UTF-8 text.
    EXPECT_EQ(client->request("POST", "/Client/UpdateUserTitleDisplayName", "{\"DisplayName\": \"\xff\xfe\"}",
                              {{"X-Authorization", ann.ticket}}).status, 400) << "not UTF-8";
    EXPECT_EQ(call("UpdateAvatarUrl", {{"ImageUrl", "http://127.0.0.1/social/1/picture?type=square"}}, ann.ticket).status, 200);
    // This address must be refused without touching the stored one; the account read below still
    // shows the http picture.
    EXPECT_EQ(call("UpdateAvatarUrl", {{"ImageUrl", "javascript:alert(1)"}}, ann.ticket).status, 400);

    const auto own = call("GetAccountInfo", {{"PlayFabId", ann.id}}, ann.ticket).json()["data"]["AccountInfo"];
    EXPECT_EQ(own["TitleInfo"]["DisplayName"], "Ана");
    EXPECT_EQ(own["TitleInfo"]["AvatarUrl"], "http://127.0.0.1/social/1/picture?type=square");
    EXPECT_TRUE(own.contains("PrivateInfo"));
    // The same account seen by another player: the public title data is there, the private part is
    // left out.
    const auto other = call("GetAccountInfo", {{"PlayFabId", ann.id}}, bob.ticket).json()["data"]["AccountInfo"];
    EXPECT_EQ(other["TitleInfo"]["DisplayName"], "Ана");
    EXPECT_FALSE(other.contains("PrivateInfo"));
    EXPECT_EQ(call("GetAccountInfo", {{"PlayFabId", "0000000000000000"}}, bob.ticket).json()["errorCode"], 1001);
}

TEST_F(BackendAccounts, SocialNetworkSignInAndLinking) {
    const std::string token = socialToken("carol");
    // CreateAccount is true here, so a token that fails verification must be refused before any
    // account is made for it.
    EXPECT_EQ(call("LoginWithFacebook", {{"AccessToken", "forged"}, {"CreateAccount", true}}).json()["errorCode"], 1013);
    // A genuine token of someone without an account gives 1001, the same code as an unknown custom
    // id.
    EXPECT_EQ(call("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", false}}).json()["errorCode"], 1001);
    const auto first = call("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", true}});
    ASSERT_EQ(first.status, 200);
    const std::string owner = first.json()["data"]["PlayFabId"];
    EXPECT_TRUE(first.json()["data"]["NewlyCreated"].get<bool>());

    const auto guest = signIn("carol-guest");
    // The social identity already opens the owner's account, so linking it elsewhere without
    // ForceLink is refused with 1012.
    const auto claimed = call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", false}}, guest.ticket);
    EXPECT_EQ(claimed.status, 400);
    EXPECT_EQ(claimed.json()["errorCode"], 1012);
    ASSERT_EQ(call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, guest.ticket).status, 200);
    // The link moved: the social sign-in now opens the guest's account.
    const auto after = call("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", true}});
    EXPECT_EQ(after.json()["data"]["PlayFabId"], guest.id);
    // Rules out that both sign-ins led to one account from the start, which would make the moved
    // link prove nothing.
    EXPECT_NE(guest.id, owner);
}

TEST_F(BackendAccounts, DeviceIdSignInsAndUnlink) {
    const auto android = call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "a1b2"}, {"OS", "Android 14"}, {"AndroidDevice", "Pixel"}, {"CreateAccount", true}});
    ASSERT_EQ(android.status, 200);
    const std::string ticket = android.json()["data"]["SessionTicket"];
    // Uses the same id text as the Android sign-in on purpose, to show that the two kinds do not
    // collide.
    const auto ios = call("LoginWithIOSDeviceID", {{"DeviceId", "a1b2"}, {"CreateAccount", true}});
    EXPECT_NE(ios.json()["data"]["PlayFabId"], android.json()["data"]["PlayFabId"]) << "kinds of device id are apart";
    // An id that is not linked to this account is reported as an error and not silently accepted.
    EXPECT_EQ(call("UnlinkAndroidDeviceID", {{"AndroidDeviceId", "other"}}, ticket).json()["errorCode"], 1001);
    ASSERT_EQ(call("UnlinkAndroidDeviceID", {{"AndroidDeviceId", "a1b2"}}, ticket).status, 200);
    // CreateAccount is false so that a new account cannot hide a link that was left in place.
    EXPECT_EQ(call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "a1b2"}, {"CreateAccount", false}}).json()["errorCode"], 1001);
}

TEST_F(BackendAccounts, ServerTimeIsUtcOfTheServerClock) {
    const auto player = signIn("timer");
    EXPECT_EQ(call("GetTime", nlohmann::json::object(), player.ticket).json()["data"]["Time"], "2026-12-23T12:00:00.000Z");
    // 61 seconds carry into the minutes, so 12:00:00 becomes 12:01:01 and both fields are seen to
    // change.
    clock->advance(61);
    EXPECT_EQ(call("GetTime", nlohmann::json::object(), player.ticket).json()["data"]["Time"], "2026-12-23T12:01:01.000Z");
    EXPECT_EQ(call("GetTime", nlohmann::json::object()).status, 401);
}

TEST_F(BackendAccounts, FriendsComeFromTheSocialNetwork) {
    const std::string dan = socialToken("dan");
    const std::string eve = socialToken("eve");
    // Makes the social account only. The token is dropped because frank never signs in to the
    // backend.
    socialToken("frank");  // a friend who never played
    // Both links are added from dan's side alone, which is what the check of eve's own list relies
    // on.
    ASSERT_EQ(client->postJson("/social/friends/add", {{"accessToken", dan}, {"friendName", "eve"}}).status, 200);
    ASSERT_EQ(client->postJson("/social/friends/add", {{"accessToken", dan}, {"friendName", "frank"}}).status, 200);
    const auto danPlayer = call("LoginWithFacebook", {{"AccessToken", dan}, {"CreateAccount", true}}).json()["data"];
    const auto evePlayer = call("LoginWithFacebook", {{"AccessToken", eve}, {"CreateAccount", true}}).json()["data"];
    // The title name gets a capital letter so that it can be told from the social name "eve" in
    // the friend entry.
    call("UpdateUserTitleDisplayName", {{"DisplayName", "Eve"}}, evePlayer["SessionTicket"]);

    const auto friends = call("GetFriendsList", {{"IncludeFacebookFriends", true}, {"IncludeSteamFriends", false}},
                              danPlayer["SessionTicket"]).json()["data"]["Friends"];
    // Only eve appears: frank is a friend on the social network but has no player to show.
    ASSERT_EQ(friends.size(), 1u) << friends.dump();
    EXPECT_EQ(friends[0]["FriendPlayFabId"], evePlayer["PlayFabId"]);
    EXPECT_EQ(friends[0]["TitleDisplayName"], "Eve");
    EXPECT_EQ(friends[0]["FacebookInfo"]["FullName"], "eve");
    // Friendship is mutual.
    EXPECT_EQ(call("GetFriendsList", nlohmann::json::object(), evePlayer["SessionTicket"]).json()["data"]["Friends"].size(), 1u);
    // A player with no social link gets an empty list instead of an error.
    EXPECT_TRUE(call("GetFriendsList", nlohmann::json::object(), signIn("loner").ticket).json()["data"]["Friends"].empty());
}

}  // namespace
