/*
 * Exercises the web routes, the social login and the game operations of a live server with both
 * proper and broken input. The first suite posts forms, follows the picture addresses it is given
 * and edits the news file under the running server. The second sends bodies that are malformed,
 * wrongly typed or too large, and expects an error status with a JSON body rather than a dropped
 * connection. After the bad requests an ordinary GetTime call confirms that the same server still
 * answers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LogCapture.h"
#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

// This is a form field, not an HTTP header. %2C%20 decodes to a comma and a space.
const std::string kCache = "Cache-Control=no-cache%2C%20no-store%2C%20must-revalidate";

// Adds no settings; it only names the suite. Each test still gets a fresh server and folder from
// the base.
class WebService : public ServicesFixture {};

TEST_F(WebService, FormRoutesCheckTheirExactFields) {
    struct Case { const char* path; std::string fields; int status; const char* bodyContains; };
    // The routes differ in which game they accept: the version route takes Vantholm and refuses
    // Tallowmir, the news list the other way round. Field names are case-sensitive, so GameID in
    // place of gameID is refused with a message naming the right spelling. An absent field gives
    // 400 on the news and gift routes, but 404 on the mediation route.
    const Case cases[] = {
        {"getNewsVersionFromServer.php", kCache + "&GameID=Vantholm", 200, "1"},
        {"getNewsVersionFromServer.php", kCache + "&GameID=Tallowmir", 404, "UnknownGame"},
        {"getNewsVersionFromServer.php", "GameID=Vantholm", 400, "Cache-Control"},
        {"getNewsFromServer.php", kCache + "&GameID=Tallowmir&Language=English", 200, "newsList"},
        {"getNewsFromServer.php", kCache + "&GameID=Tallowmir", 400, "Language"},
        {"getNewsFromServer.php", kCache + "&GameID=Vantholm&Language=English", 404, "UnknownGame"},
        {"getAdMediationXML_Ostrel.php", kCache + "&gameID=android.com.Kelvaro.Tallowmir", 200, "<AdMediation>"},
        {"getAdMediationXML_Ostrel.php", kCache + "&GameID=android.com.Kelvaro.Tallowmir", 404, "gameID"},
        {"getGroupGiftTargets.php", kCache, 200, "newsGroupGiftTargetsList"},
        {"getGroupGiftTargets.php", "", 400, "Cache-Control"},
    };
    for (const auto& c : cases) {
        const auto answer = client->postForm(std::string("/mediations/services/") + c.path, c.fields);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.fields << ": " << answer.body;
        EXPECT_NE(answer.body.find(c.bodyContains), std::string::npos) << c.path << ": " << answer.body;
    }
    // The table only looks for a "1" somewhere in the body; here the body must be exactly that.
    EXPECT_EQ(client->postForm("/mediations/services/getNewsVersionFromServer.php", kCache + "&GameID=Vantholm").body, "1");
}

TEST_F(WebService, NewsListGivesAddressesThatServePictures) {
    const auto list = client->postForm("/mediations/services/getNewsFromServer.php", kCache + "&GameID=Tallowmir&Language=Bulgarian").json();
    ASSERT_EQ(list["newsList"].size(), 2u);
    for (const auto& item : list["newsList"]) {
        // All four keys must hold strings, even where there is nothing to put in them.
        for (const char* key : {"newsImg_URL", "newsClick_URL", "specialAction", "specialActionDataURL"})
            EXPECT_TRUE(item[key].is_string()) << key;
        const std::string address = item["newsImg_URL"];
        // Addresses in the list are absolute and carry the port of this run, so the prefix is
        // built from the host and cut off again to get the path to request.
        const std::string prefix = "http://127.0.0.1:" + std::to_string(host->port());
        ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
        const auto picture = client->request("GET", address.substr(prefix.size()));
        EXPECT_EQ(picture.status, 200);
        // These eight bytes are the PNG signature, so the check covers the content and not just
        // the type header.
        EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(picture.headers.at("Content-Type"), "image/png");
    }
    // Parent steps are tried plainly and with the slash as %2F, which becomes a slash only after
    // decoding. Missing and hidden names get the same 404, so the answer does not tell them apart.
    for (const char* outside : {"/news/pictures/../backend.sqlite", "/news/pictures/..%2Fbackend.sqlite", "/news/pictures/missing.png",
                                "/news/pictures/.hidden.png"})
        EXPECT_EQ(client->request("GET", outside).status, 404) << outside;
}

TEST_F(WebService, NewsComesFromTheEditableFile) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next request. The first item is limited to Bulgarian; the second names no languages and
    // is meant for all.
    std::ofstream(dataDirectory / "web" / "news.json") << R"({"version": 7, "newsList": [
        {"newsImg_URL": "/news/pictures/news2.png", "newsClick_URL": "https://example.com", "specialAction": "", "specialActionDataURL": "", "languages": ["Bulgarian"]},
        {"newsImg_URL": "/news/pictures/news1.png", "newsClick_URL": "", "specialAction": "groupGiftTarget", "specialActionDataURL": "/mediations/services/getGroupGiftTargets.php"}]})";
    // The server was already running when the file changed, so the new version must be picked up
    // without a restart.
    EXPECT_EQ(client->postForm("/mediations/services/getNewsVersionFromServer.php", kCache + "&GameID=Vantholm").body, "7");
    const auto english = client->postForm("/mediations/services/getNewsFromServer.php", kCache + "&GameID=Tallowmir&Language=English").json();
    // English gets only the item without a language list, Bulgarian gets both in file order.
    ASSERT_EQ(english["newsList"].size(), 1u);
    EXPECT_EQ(english["newsList"][0]["specialAction"], "groupGiftTarget");
    const auto bulgarian = client->postForm("/mediations/services/getNewsFromServer.php", kCache + "&GameID=Tallowmir&Language=Bulgarian").json();
    ASSERT_EQ(bulgarian["newsList"].size(), 2u);
    EXPECT_EQ(bulgarian["newsList"][0]["newsClick_URL"], "https://example.com");

    std::ofstream(dataDirectory / "web" / "news.json") << "{ broken";
    // Capturing starts after the file is broken and before the request, so the message must come
    // from this request.
    tests::LogCapture log;
    EXPECT_EQ(client->postForm("/mediations/services/getNewsVersionFromServer.php", kCache + "&GameID=Vantholm").status, 500);
    EXPECT_TRUE(log.contains("news.json"));
}

TEST_F(WebService, SocialPictureAddressEndsInPictureTypeSquare) {
    const auto login = client->postJson("/social/login", {{"name", "gina"}, {"password", "secret12"}, {"create", true}}).json();
    const auto picture = client->request("GET", "/social/" + login["userId"].get<std::string>() + "/picture?type=square");
    EXPECT_EQ(picture.status, 200);
    // Skips the first signature byte, 0x89, and compares the three letters after it.
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
    // A wrong password and an unknown name both give 401.
    EXPECT_EQ(client->postJson("/social/login", {{"name", "gina"}, {"password", "wrong-pass"}}).status, 401);
    EXPECT_EQ(client->postJson("/social/login", {{"name", "nobody"}, {"password", "secret12"}}).status, 401)
        << "no account is made without create";
}

class MalformedInput : public ServicesFixture {};

// Sends 22 operations 7 bodies each, 154 requests, all with a valid ticket, so a refusal is about
// the body and not about the sign-in.
TEST_F(MalformedInput, EveryOperationAnswersJsonErrors) {
    const auto ann = signIn("ann");
    const char* operations[] = {"LoginWithCustomID", "LoginWithEmailAddress", "LoginWithFacebook", "RegisterPlayFabUser",
                                "AddUsernamePassword", "LinkFacebookAccount", "GetAccountInfo", "UpdateUserTitleDisplayName",
                                "UpdateAvatarUrl", "GetUserData", "UpdateUserData", "UpdatePlayerStatistics", "GetLeaderboard",
                                "GetLeaderboardAroundPlayer", "ExecuteCloudScript", "GetUserInventory", "GetCatalogItems",
                                "GetFriendsList", "GetTime", "LoginWithAndroidDeviceID", "LoginWithIOSDeviceID",
                                "UnlinkAndroidDeviceID"};
    // In turn: text that does not parse, JSON that is an array or a string, an object where text
    // belongs, a byte that is never valid UTF-8, and well-formed objects with fields of the wrong
    // type.
    const std::string bodies[] = {"{not json", "[1,2,3]", "\"text\"", "{\"CustomId\": {\"$gt\": \"\"}}", std::string("{\"a\":\"\xff\"}"),
                                  "{\"CustomId\": \"x\", \"CreateAccount\": \"yes\", \"InfoRequestParameters\": {\"GetUserData\": \"yes\"}}",
                                  "{\"Statistics\": [{\"StatisticName\": 5, \"Value\": \"x\"}], \"Data\": []}"};
    tests::LogCapture log;
    for (const char* operation : operations)
        for (const auto& body : bodies) {
            const auto answer = client->request("POST", std::string("/Client/") + operation, body,
                                                {{"Content-Type", "application/json"}, {"X-Authorization", ann.ticket}});
            // 200 is allowed because an operation may have no use for the odd field; GetTime, for
            // one, is sent a CustomId. Whatever the status, the body must be JSON with a code.
            EXPECT_TRUE(answer.status == 400 || answer.status == 200) << operation << " " << body << ": " << answer.status;
            EXPECT_TRUE(answer.json().contains("code")) << operation << " " << body << ": " << answer.body;
        }
    EXPECT_TRUE(log.contains("not a JSON object"));
    EXPECT_EQ(call("GetTime", nlohmann::json::object(), ann.ticket).status, 200) << "the server still serves";
    for (const std::string& body : bodies) {
        const auto answer = client->request("POST", "/social/login", body + "", {{"Content-Type", "application/json"}});
        // A body that parses but lacks usable credentials may be answered as a failed login, so
        // 401 is accepted beside 400.
        EXPECT_TRUE(answer.status == 400 || answer.status == 401) << body << ": " << answer.status;
    }
    // No account of this name exists, so a string "yes" taken as true would create one and give
    // 200.
    const auto wrongTypes = client->postJson("/social/login", {{"name", "ivan"}, {"password", "secret12"}, {"create", "yes"}});
    EXPECT_EQ(wrongTypes.status, 401) << "a create flag that is not a boolean does not create";
}

TEST_F(MalformedInput, OversizedBodiesAndUnknownRoutes) {
    const auto ann = signIn("ann");
    // 307200 bytes that are not JSON either: the 413 shows that size is judged before the content
    // is parsed.
    const auto huge = client->request("POST", "/Client/UpdateUserData", std::string(300 * 1024, 'x'),
                                      {{"X-Authorization", ann.ticket}});
    EXPECT_EQ(huge.status, 413);
    // The JSON body repeats the HTTP status in code.
    EXPECT_EQ(huge.json()["code"], 413);
    const auto unknown = call("GrantAllItems", nlohmann::json::object(), ann.ticket);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.json()["status"], "NotFound");
    // The operation exists but is reached with the wrong method, hence 405 and not 404.
    EXPECT_EQ(client->request("GET", "/Client/GetTime").status, 405);
    EXPECT_EQ(call("GetTime", nlohmann::json::object(), ann.ticket).status, 200);
}

}  // namespace
