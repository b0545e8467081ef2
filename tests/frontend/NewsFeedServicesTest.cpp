/*
 * Runs the version check, the menu button and the news screen against a real HTTP service on
 * loopback. The checker stores the service's version in GlobalVars::loadedNewsVersionNum, the
 * button compares it with newsVersionNumber, the version last seen, and opening the screen makes
 * the two equal. Answers take real time, so the tests step frames until a condition holds. The
 * host has to start before the connection is made, which needs its base URL.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "frontend/NewsFeedMenuController.h"
#include "frontend/NewsLoadVersion.h"
#include "frontend/NewsWebRequests.h"
#include "menu/MenuComponents.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/services/CurlHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"
#include "services/server/ServicesHost.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"
#include "tests/frontend/NewsFixtures.h"
#include "tests/support/TempFolder.h"

namespace tallowmir {
namespace {

using nlohmann::json;

// The news against the stand-in web service on loopback, whose list and pictures are files in its folder.
class NewsFeedServices : public ::testing::Test {
protected:
    void SetUp() override {
        services::server::ServicesHostOptions options;
        options.dataDirectory = folder.path();
        options.threadCount = 2;
        host = std::make_unique<services::server::ServicesHost>(options);
        ASSERT_TRUE(host->start());
        InternetCheckController::isInternetConnected = true;
        // Zero stands for no version loaded and none seen, so both start level and without a
        // badge.
        GlobalVars::loadedNewsVersionNum = 0;
        GlobalVars::newsVersionNumber = 0;
        registerMenuComponents(s.harness().registry());
        connection = std::make_unique<platform::services::ServiceConnection>(
            std::make_unique<platform::services::CurlHttpTransport>(), host->baseUrl(), platform::services::ServiceSettings{});
        connection->reachability().setInterval(0);
        platform::services::ServiceConnection::setCurrent(connection.get());
        connection->attach(s.engine());
    }
    void TearDown() override {
        // The current connection is a static pointer to a fixture member, so it is cleared before
        // that member is destroyed.
        platform::services::ServiceConnection::setCurrent(nullptr);
        host->stop();
    }

    // Gives the service's threads time between frames, for up to 1000 frames with at least 3 ms
    // each, so about three seconds or more before it gives up. The last call catches a condition
    // that the final frame met.
    bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            s.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }

    // A new run of the menu: the checker asks again, and the button compares once the answer is in.
    bool menuShowsBadge() {
        // The checker outlives scene loads, so the old one is destroyed and a frame is run before
        // a new one is loaded.
        NewsLoadVersion::resetRun();
        if (NewsLoadVersion::Instance()) NewsLoadVersion::Instance()->gameObject().destroy();
        s.step();
        // Zeroed so that the wait below ends only on a fresh answer. The helper therefore needs a
        // service version other than 0.
        GlobalVars::loadedNewsVersionNum = 0;
        EXPECT_TRUE(s.loadObjects(json::array({newsCheckerObject()})));
        EXPECT_TRUE(stepUntil([] { return GlobalVars::loadedNewsVersionNum != 0; }));
        EXPECT_TRUE(s.loadObjects(json::array({newsButtonObject()})));
        s.step();
        return s.find("Canvas/NewsButton/Badge")->activeSelf();
    }

    int shownItems() const { return s.find("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder")->childCount(); }
    bool loadingShown() const { return s.find("NewsFeedPopUp/Panel/Loading")->activeSelf(); }

    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the next request.
    void writeNews(const std::string& text) { std::ofstream(folder / "web" / "news.json", std::ios::binary) << text; }

    tests::TempFolder folder;
    std::unique_ptr<services::server::ServicesHost> host;
    FrontendScene s;
    // Declared last and so destroyed first, while the engine it is attached to still exists.
    std::unique_ptr<platform::services::ServiceConnection> connection;
};

TEST_F(NewsFeedServices, TheDefaultListShowsItsPicturesAndANewVersionIsMarkedUntilSeen) {
    EXPECT_TRUE(menuShowsBadge()) << "version 1 of the default list, none seen";
    EXPECT_EQ(GlobalVars::loadedNewsVersionNum, 1);
    s.pointer().tap("Canvas/NewsButton");
    ASSERT_TRUE(stepUntil([&] { return !loadingShown(); }));
    EXPECT_EQ(shownItems(), 2);
    auto& sprites = platform::ui::RuntimeSprites::of(s.engine());
    const auto* first = s.find("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder/NewsObject_1")->getComponent<platform::ui::Image>();
    ASSERT_NE(sprites.picture(first->sprite), nullptr);
    EXPECT_EQ(sprites.picture(first->sprite)->width, 320) << "the service's own banner";
    EXPECT_EQ(GlobalVars::newsVersionNumber, 1);

    EXPECT_FALSE(menuShowsBadge()) << "the same version once seen";

    // In English the first item is shown, the second is left out for its language, the third fails
    // on its missing picture, and the fourth is never reached, which leaves one item.
    writeNews(R"({"version": 2, "newsList": [
        {"newsImg_URL": "/news/pictures/news2.png", "newsClick_URL": "https://example.org/news"},
        {"newsImg_URL": "/news/pictures/news1.png", "newsClick_URL": "", "languages": ["Bulgarian"]},
        {"newsImg_URL": "/news/pictures/gone.png", "newsClick_URL": ""},
        {"newsImg_URL": "/news/pictures/news1.png", "newsClick_URL": ""}]})");
    EXPECT_TRUE(menuShowsBadge()) << "the edited list's new version";
    s.pointer().tap("Canvas/NewsButton");
    ASSERT_TRUE(stepUntil([&] { return s.harness().log().contains("a news picture did not arrive"); }));
    // Five more frames give the fourth item a chance to appear if the chain went on by mistake.
    s.step(5);
    EXPECT_EQ(shownItems(), 1) << "the Bulgarian item is not listed in English; the missing picture ends the chain";
    EXPECT_TRUE(loadingShown());
    // The version counts as seen once the screen opens, even though its pictures did not all
    // arrive.
    EXPECT_FALSE(menuShowsBadge()) << "shown once";
}

TEST_F(NewsFeedServices, AListFileTheServiceCannotReadLeavesTheScreenEmptyWithALogLine) {
    // The JSON breaks off inside the array, so neither the version nor the list can be read from
    // it.
    writeNews("{\"version\": 3, \"newsList\": [");
    ASSERT_TRUE(s.loadObjects(json::array({newsCheckerObject(), newsButtonObject()})));
    ASSERT_TRUE(stepUntil([&] { return s.harness().log().contains("no news version"); }));
    EXPECT_EQ(GlobalVars::loadedNewsVersionNum, 0);
    s.pointer().tap("Canvas/NewsButton");
    ASSERT_TRUE(stepUntil([&] { return s.harness().log().contains("no news list"); }));
    EXPECT_EQ(shownItems(), 0);
    EXPECT_TRUE(loadingShown());
    // The checker would survive into the next test, so it is destroyed here and a frame is run.
    NewsLoadVersion::Instance()->gameObject().destroy();
    s.step();
}

}  // namespace
}  // namespace tallowmir
