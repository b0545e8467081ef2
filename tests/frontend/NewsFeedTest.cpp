/*
 * Drives the version check, the menu badge and the news screen over a scripted transport, whose
 * rules tie a part of a URL to an answer and a delay in polls, so that timing is counted in
 * frames. A test adds its rules, loads the checker or the button or opens the screen, steps the
 * engine, and then reads the scene, the version numbers, the log and the requests sent. The screen
 * asks for the list first and then works through the pictures in list order, so one that fails
 * stops those after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/AlertMessagePopUpController.h"
#include "frontend/NewsFeedMenuController.h"
#include "frontend/NewsLoadVersion.h"
#include "frontend/NewsObjectController.h"
#include "frontend/NewsWebRequests.h"
#include "menu/MenuComponents.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"
#include "tests/frontend/NewsFixtures.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::services::HttpAnswer;
using platform::services::ScriptedHttpTransport;

// Sent requests record whole URLs, so a test that looks for one exact request puts this before the
// path.
constexpr const char* kHost = "http://web.test";

// The news screen and the version check over a scripted web service.
class NewsFeed : public ::testing::Test, public ScriptedConnection {
protected:
    using GameObject = platform::engine::GameObject;

    void SetUp() override {
        InternetCheckController::isInternetConnected = true;
        GlobalVars::loadedNewsVersionNum = 0;
        GlobalVars::newsVersionNumber = 0;
        registerMenuComponents(s.harness().registry());
        connect(s.engine());
        ASSERT_TRUE(s.loadObjects(json::array({object("Menu")})));
    }
    void TearDown() override {
        // The connection pointer and the online flag are static. Both are put back here, since one
        // test turns the flag off.
        platform::services::ServiceConnection::setCurrent(nullptr);
        InternetCheckController::isInternetConnected = true;
    }

    // Rules match by substring, so "/p/" answers every picture while "/p/a.png" answers one. A
    // higher delayPolls holds the answer back for longer.
    void answer(const std::string& urlPart, int status, std::string body, int delayPolls = 1) {
        ScriptedHttpTransport::Rule rule;
        rule.urlContains = urlPart;
        rule.answer = HttpAnswer{status, std::move(body), ""};
        rule.delayPolls = delayPolls;
        transport.addRule(std::move(rule));
    }
    void answerList(const json& items) { answer(NewsWebRequests::kListPath, 200, json{{"newsList", items}}.dump()); }

    NewsFeedMenuController& openScreen() {
        GameObject& screen = s.instantiate("Prefabs/NewsFeed/NewsFeedPopUp");
        return *screen.getComponent<NewsFeedMenuController>();
    }
    // Gives an empty list when the screen is not open. An item is added only once its picture can
    // be shown, so the size is also the number of pictures that worked.
    std::vector<GameObject*> items() const {
        std::vector<GameObject*> shown;
        if (GameObject* holder = s.find("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder"))
            for (int i = 0; i < holder->childCount(); ++i) shown.push_back(holder->child(i));
        return shown;
    }
    // False both when the indicator is hidden and when there is no screen, so a test that expects
    // false should also check that the screen is there.
    bool loadingShown() const {
        GameObject* loading = s.find("NewsFeedPopUp/Panel/Loading");
        return loading && loading->activeSelf();
    }

    FrontendScene s;
    // Bound to the transport of the base class, which is constructed before this member.
    ScriptedHttpTransport& transport = scripted();
};

// The badge shows whenever the loaded and the seen version differ, in either direction. Spaces
// around the number are accepted, while trailing letters or a value too large for an int, such as
// 99999999999, leave the loaded version at 0 and raise no event.
TEST_F(NewsFeed, TheVersionAnswerSetsTheLoadedVersionAndTheMenusBadgeComparesItWithTheSeenOne) {
    struct Case {
        const char* answer;
        int seen;
        int loaded;
        bool raised;
        bool badge;
    };
    const Case cases[] = {
        {"3", 3, 3, true, false},
        {"4", 3, 4, true, true},
        {" \t7\r\n", 7, 7, true, false},
        {"-2", 0, -2, true, true},
        {"7a", 0, 0, false, false},
        {"7a", 3, 0, false, true},  // no version: a seen version other than 0 still differs
        {"99999999999", 0, 0, false, false},
        {"", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "', seen " + std::to_string(c.seen));
        // The version is asked once per run, so each case needs a new run, and its rules must not
        // follow those of the case before.
        NewsLoadVersion::resetRun();
        transport.clearRules();
        GlobalVars::loadedNewsVersionNum = 0;
        GlobalVars::newsVersionNumber = c.seen;
        answer(NewsWebRequests::kVersionPath, 200, c.answer, 2);
        int raised = 0;
        // The handler holds a reference to a local of this loop pass, so it is removed from the
        // static event before the pass ends.
        const auto id = NewsLoadVersion::NewsVersionUpdatedEvent.add([&] { ++raised; });
        ASSERT_TRUE(s.loadObjects(json::array({newsCheckerObject()})));
        // The answer is delayed by two polls, and four frames are enough for it to arrive.
        s.step(4);
        EXPECT_EQ(GlobalVars::loadedNewsVersionNum, c.loaded);
        EXPECT_EQ(raised, c.raised ? 1 : 0);
        NewsLoadVersion::NewsVersionUpdatedEvent.remove(id);

        // The button is loaded after the answer, so it has to compare the versions when it starts,
        // with no event left to wait for.
        ASSERT_TRUE(s.loadObjects(json::array({newsButtonObject()})));
        s.step();
        EXPECT_EQ(s.find("Canvas/NewsButton/Badge")->activeSelf(), c.badge);
        ASSERT_NE(NewsLoadVersion::Instance(), nullptr) << "the checker outlives its scene";
        // Without this the next case would find the old checker still in place and its own would
        // be discarded.
        NewsLoadVersion::Instance()->gameObject().destroy();
        s.step();
    }
}

TEST_F(NewsFeed, AVersionArrivingWhileTheMenuShowsRaisesTheBadge) {
    // With a delay of three polls the first frame still has 0 loaded against 0 seen, so no badge.
    // By the fourth frame 4 is loaded, and the button has to react to its arrival.
    answer(NewsWebRequests::kVersionPath, 200, "4", 3);
    ASSERT_TRUE(s.loadObjects(json::array({newsCheckerObject(), newsButtonObject()})));
    s.step();
    EXPECT_FALSE(s.find("Canvas/NewsButton/Badge")->activeSelf());
    s.step(3);
    EXPECT_TRUE(s.find("Canvas/NewsButton/Badge")->activeSelf());

    // The button opens the news screen, which marks the version seen; the badge stays for this menu.
    answerList(json::array());
    s.pointer().tap("Canvas/NewsButton");
    ASSERT_NE(s.find("NewsFeedPopUp"), nullptr);
    EXPECT_EQ(GlobalVars::newsVersionNumber, 4);
    EXPECT_TRUE(s.find("Canvas/NewsButton/Badge")->activeSelf());
}

TEST_F(NewsFeed, TheVersionIsAskedOncePerRunByOneCheckerWithItsFixedFields) {
    answer(NewsWebRequests::kVersionPath, 200, "5");
    ASSERT_TRUE(s.loadObjects(json::array({newsCheckerObject()})));
    NewsLoadVersion* first = NewsLoadVersion::Instance();
    ASSERT_NE(first, nullptr);
    s.step(3);
    ASSERT_TRUE(s.loadObjects(json::array({newsCheckerObject()})));
    s.step(3);
    EXPECT_EQ(NewsLoadVersion::Instance(), first) << "the first checker survives the scene load; the second goes";
    // Collects each request to the version path. Comparing with a list of one element checks the
    // body and also that the second scene load sent nothing.
    std::vector<std::string> bodies;
    for (const auto& call : transport.sent())
        if (call.url == std::string(kHost) + NewsWebRequests::kVersionPath) bodies.push_back(call.body);
    // The body is form-encoded, with %2C for a comma and %20 for a space. Its GameID differs from
    // the one in the list request, so the two cannot share a value.
    EXPECT_EQ(bodies, (std::vector<std::string>{"Cache-Control=no-cache%2C%20no-store%2C%20must-revalidate&GameID=Vantholm"}));
    EXPECT_EQ(GlobalVars::loadedNewsVersionNum, 5);
    first->gameObject().destroy();
    s.step();
}

TEST_F(NewsFeed, ThreeItemsShowInListOrderAndOnlyWebAddressesOpen) {
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GlobalVars::loadedNewsVersionNum = 4;
    GlobalVars::newsVersionNumber = 3;
    answerList(json::array({newsItem("/p/a.png", "https://example.org/a"), newsItem("/p/b.png", ""),
                            newsItem("/p/c.png", "javascript:alert(1)")}));
    // The first picture is the slowest, so showing items by order of arrival would put it last and
    // fail the width checks.
    answer("/p/a.png", 200, pngOfSize(30, 10), 3);
    answer("/p/b.png", 200, pngOfSize(20, 10));
    answer("/p/c.png", 200, pngOfSize(10, 10));

    openScreen();
    EXPECT_EQ(GlobalVars::newsVersionNumber, 4) << "opened online: the seen version is the loaded one";
    EXPECT_TRUE(loadingShown());
    s.step(12);
    const auto shown = items();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(loadingShown()) << "hidden after the third picture";
    auto& sprites = platform::ui::RuntimeSprites::of(s.engine());
    // Each picture has a width of its own, which serves to tell which one an item shows.
    const int widths[] = {30, 20, 10};
    for (int i = 0; i < 3; ++i) {
        const auto* image = shown[i]->getComponent<platform::ui::Image>();
        ASSERT_NE(sprites.picture(image->sprite), nullptr) << i;
        EXPECT_EQ(sprites.picture(image->sprite)->width, widths[i]) << "list order, whatever the download took: " << i;
        // Being placed under the holder must not leave the item with a changed scale.
        EXPECT_EQ(shown[i]->transform().localScale().x, 1.0f);
    }
    // The list request is the first one the screen sends, so it stands at index 0, and it names
    // the chosen language.
    EXPECT_NE(transport.sent()[0].body.find("&GameID=Tallowmir&Language=Bulgarian"), std::string::npos);

    auto& app = platform::engine::Application::of(s.engine());
    // Item objects are numbered from 1. All three are tapped, and the single opened URL shows that
    // the other two addresses were turned away.
    for (int i = 1; i <= 3; ++i) s.pointer().tap("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder/NewsObject_" + std::to_string(i));
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.org/a"}))
        << "an empty address does nothing and a script address is never opened";

    s.pointer().tap("NewsFeedPopUp/Panel/Close");
    // Gives the engine a frame to remove the closed screen before it is looked for.
    s.step();
    EXPECT_EQ(s.find("NewsFeedPopUp"), nullptr);
    EXPECT_EQ(sprites.count(), 0u) << "the pictures go with their items";
}

// The first item is shown. The second has its picture fetched, but with no group gift available it
// is not added and the chain stops there, so the third picture is never requested.
TEST_F(NewsFeed, AGroupGiftItemEndsThePictureChainWithItsIndicatorStillShowing) {
    json gift = newsItem("/p/b.png", "");
    gift["specialAction"] = "groupGiftTarget";
    answerList(json::array({newsItem("/p/a.png", ""), gift, newsItem("/p/c.png", "")}));
    answer("/p/", 200, pngOfSize(8, 8));
    openScreen();
    s.step(10);
    EXPECT_EQ(items().size(), 1u);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(s.harness().log().contains("no group gift available"));
    int pictures = 0;
    // The list request is not a GET, so counting GETs counts the pictures alone. Each comparison
    // adds 0 or 1.
    for (const auto& call : transport.sent()) pictures += call.method == "GET";
    EXPECT_EQ(pictures, 2) << "no picture after the group-gift item is asked";
}

TEST_F(NewsFeed, AnswersThatCannotBeReadLeaveTheScreenAsItWasWithALogLine) {
    struct Case {
        std::string list;
        int pictureStatus;
        std::string secondPicture;
        std::size_t items;
        const char* logged;
    };
    const std::string twoItems = json{{"newsList", json::array({newsItem("/p/a.png", ""), newsItem("/p/b.png", "")})}}.dump();
    // The first four lists fail before any picture is asked, so their picture fields play no part.
    // The last two share a good list whose second picture is either unreadable or missing, which
    // leaves the first item standing.
    const Case cases[] = {
        {"<html>busy</html>", 200, "", 0, "the news list cannot be read (not a JSON object)"},
        {R"({"newsList": {"newsImg_URL": "x"}})", 200, "", 0, "no newsList array"},
        {R"({"newsList": [{"newsImg_URL": 12}]})", 200, "", 0, "newsImg_URL is not a text"},
        {R"({"newsList": []})", 200, "", 0, "the news list is empty"},
        {twoItems, 200, "GIF89a not a picture", 1, "the picture of news item 2 cannot be read"},
        {twoItems, 404, "", 1, "a news picture did not arrive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        transport.clearRules();
        answer(NewsWebRequests::kListPath, 200, c.list);
        answer("/p/a.png", 200, pngOfSize(8, 8));
        answer("/p/b.png", c.pictureStatus, c.secondPicture);
        openScreen();
        s.step(10);
        EXPECT_EQ(items().size(), c.items);
        EXPECT_TRUE(loadingShown());
        // Each case looks for a text of its own, so a line logged by an earlier case cannot
        // satisfy it.
        EXPECT_TRUE(s.harness().log().contains(c.logged));
        // The screen is looked up by name, so the old one must be gone before the next case opens
        // another.
        s.find("NewsFeedPopUp")->destroy();
        s.step();
    }
}

TEST_F(NewsFeed, OfflineTheScreenOnlyAlertsAndKeepsTheSeenVersion) {
    InternetCheckController::isInternetConnected = false;
    // The two versions differ on purpose: had the screen marked the news as seen while offline, 3
    // would have become 4.
    GlobalVars::newsVersionNumber = 3;
    GlobalVars::loadedNewsVersionNum = 4;
    openScreen();
    s.step(3);
    auto* alert = s.find("AlertMessagePopUp")->getComponent<AlertMessagePopUpController>();
    EXPECT_EQ(alert->message(), u"No Internet Connection!");
    EXPECT_EQ(GlobalVars::newsVersionNumber, 3);
    // No request is even attempted offline, so the alert does not come from a failed download.
    EXPECT_TRUE(transport.sent().empty());
    EXPECT_TRUE(items().empty());
}

TEST_F(NewsFeed, AnAnswerThatArrivesAfterTheScreenClosedChangesNothing) {
    answerList(json::array({newsItem("/p/a.png", "")}));
    // The delay keeps the picture outstanding when the screen closes after two frames. The eight
    // frames that follow leave time for it to arrive with no screen to show it.
    answer("/p/a.png", 200, pngOfSize(8, 8), 5);
    openScreen();
    s.step(2);
    s.pointer().tap("NewsFeedPopUp/Panel/Close");
    s.step(8);
    EXPECT_EQ(s.find("NewsFeedPopUp"), nullptr);
    // A late picture must not be registered as a sprite either, as no item would be left to
    // release it.
    EXPECT_EQ(platform::ui::RuntimeSprites::of(s.engine()).count(), 0u);
}

}  // namespace
}  // namespace tallowmir
