/*
 * Follows a group gift from the news list to its pop-up, with scripted HTTP answers in place of a
 * server. The news screen loads a list holding one gift item, fetches the gift record that the
 * item points to, and fills a placed item with the record's targets and pictures. Tapping that
 * item opens the pop-up, which shows the gift's picture and can share another. The fixture plays a
 * guest with an internet connection, so registering is offered instead of signing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "frontend/NewsFeedMenuController.h"
#include "frontend/NewsGiftTargetRepresenterController.h"
#include "frontend/NewsGroupGiftTargetController.h"
#include "frontend/NewsGroupTargetPopUpController.h"
#include "frontend/NewsWebRequests.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RuntimeSprites.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"
#include "tests/frontend/NewsFixtures.h"
#include "tests/support/TempFolder.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::GameObject;
using platform::services::HttpAnswer;
using platform::services::ScriptedHttpTransport;

TEST(GroupGiftProgress, TheBarFillsWithTheShareOfTheGoalAndIsFullOnceReached) {
    struct Case {
        int signedPlayers, goal;
        float fill;
    };
    // 25 of 50 fills half. 80 of 50 stays at 1 and -3 of 50 at 0, so the bar keeps within its
    // range. A goal of 0 counts as reached, which also avoids dividing by zero.
    const Case cases[] = {{0, 50, 0}, {25, 50, 0.5f}, {50, 50, 1}, {80, 50, 1}, {0, 0, 1}, {-3, 50, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NewsGiftTargetRepresenterController::progressOf(c.signedPlayers, c.goal), c.fill)
            << c.signedPlayers << " of " << c.goal;
}

// A group-gift item as a layout would place one, filled from the news screen's group-gift request.
class GroupGift : public ::testing::Test, public ScriptedConnection {
protected:
    void SetUp() override {
        // Not connected means no account, which is what brings up the register texts and button in
        // the tests below.
        GlobalVars::setIsPlayFabConnected(false);
        InternetCheckController::isInternetConnected = true;
        // The shared picture is written to this folder, where the share test reads it back.
        platform::engine::Application::of(s.engine()).setTemporaryCachePath(cache.path().string());
        connect(s.engine());
        ASSERT_TRUE(s.loadObjects(json::array({object("Menu")})));
        answer("/gift.php", json{{"sharePictureURL_Android", "http://web.test/p/share.png"},
                                 {"bigInfoPictureURL", "http://web.test/p/info.png"},
                                 {"newsGroupGiftTargetsList",
                                  json::array({target(50, "/p/t1.png"), target(200, "/p/t2.png"), target(1000, "/p/t3.png")})}}
                                .dump());
        // One rule serves every picture, since the share, info, target and item addresses all
        // contain "/p/".
        answer("/p/", pngOfSize(12, 6));
        json gift = newsItem("/p/item.png", "");
        // These two fields turn an ordinary news item into a group gift and tell the screen where
        // to fetch its record.
        gift["specialAction"] = "groupGiftTarget";
        gift["specialActionDataURL"] = "http://web.test/gift.php";
        answer(NewsWebRequests::kListPath, json{{"newsList", json::array({gift})}}.dump());
    }
    // The current connection is process-wide, so it is cleared before the next test starts.
    void TearDown() override { platform::services::ServiceConnection::setCurrent(nullptr); }

    static json target(int goal, const std::string& picture) {
        return {{"targetGoalNum", goal}, {"targetName", "t"}, {"targetImage", "http://web.test" + picture}};
    }
    void answer(const std::string& urlPart, std::string body, int status = 200) {
        // A rule matches on a part of the address, so the parts used in SetUp must not occur in
        // each other's addresses.
        ScriptedHttpTransport::Rule rule;
        rule.urlContains = urlPart;
        rule.answer = HttpAnswer{status, std::move(body), ""};
        transport.addRule(std::move(rule));
    }

    // The news screen stopped at the group-gift item, and an item placed by hand that it fills.
    NewsGroupGiftTargetController& filledItem() {
        auto& screen = *s.instantiate("Prefabs/NewsFeed/NewsFeedPopUp").getComponent<NewsFeedMenuController>();
        s.step(4);
        // Placed under NewsHolder because the taps and targetText look for it by that path.
        GameObject* placed =
            s.engine().instantiate("Prefabs/NewsFeed/NewsGroupGiftTarget", s.find("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder"));
        auto& item = *placed->getComponent<NewsGroupGiftTargetController>();
        s.step();
        screen.LoadActionData(item);
        // Called a second time on purpose: the record must not be requested again, which the first
        // test checks by counting the requests.
        screen.LoadActionData(item);
        s.step(12);
        return item;
    }
    std::string targetText(int index, const char* part) {
        // Object names count from 1, so index 0 reads NewsGiftTargetRepresenter_1.
        return s.pointer().textShownUtf8("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder/NewsGroupGiftTarget/Targets/"
                                         "NewsGiftTargetRepresenter_" + std::to_string(index + 1) + "/" + part);
    }

    // Declared before the scene so that the folder is removed only after the engine using it is
    // gone.
    tests::TempFolder cache;
    FrontendScene s;
    ScriptedHttpTransport& transport = scripted();
};

TEST_F(GroupGift, TheRecordsTargetsLoadInOrderAndOnlyTheLastAsksAGuestToRegister) {
    NewsGroupGiftTargetController& item = filledItem();
    int giftRequests = 0;
    for (const auto& call : transport.sent())
        if (call.url.find("/gift.php") != std::string::npos) {
            ++giftRequests;
            // The no-cache instruction travels as a form field in the body, with its commas and
            // spaces percent-encoded as %2C and %20.
            EXPECT_EQ(call.body, "Cache-Control=no-cache%2C%20no-store%2C%20must-revalidate");
        }
    EXPECT_EQ(giftRequests, 1) << "asked once per screen";
    GameObject* holder = s.find("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder/NewsGroupGiftTarget/Targets");
    ASSERT_EQ(holder->childCount(), 3);
    const int goals[] = {50, 200, 1000};
    for (int i = 0; i < 3; ++i) {
        auto* target = holder->child(i)->getComponent<NewsGiftTargetRepresenterController>();
        EXPECT_EQ(target->finalGoalNum, goals[i]);
        // A runtime name means the downloaded picture has replaced the template's sprite.
        EXPECT_TRUE(platform::ui::RuntimeSprites::isRuntimeName(target->giftImage->sprite));
    }
    // Targets before the last keep their "Loading..." texts for a guest; the request to register
    // appears once, at the end of the row.
    EXPECT_EQ(targetText(0, "Goal"), "Loading...");
    EXPECT_EQ(targetText(1, "SignNow/Caption"), "Loading...");
    EXPECT_EQ(targetText(2, "Goal"), "PLEASE REGISTER");
    EXPECT_EQ(targetText(2, "SignNow/Caption"), "Create Account");
    EXPECT_TRUE(item.isEverythingLoaded);
}

TEST_F(GroupGift, TheItemsPopUpShowsTheGiftsPictureAndSharesItsPictureOnce) {
    filledItem();
    s.pointer().tap("NewsFeedPopUp/Panel/Scroll/Viewport/NewsHolder/NewsGroupGiftTarget");
    ASSERT_NE(s.find("NewsGroupTargetPopUp"), nullptr);
    s.step(4);
    auto* popUp = s.find("NewsGroupTargetPopUp")->getComponent<NewsGroupTargetPopUpController>();
    EXPECT_TRUE(popUp->isEverythingLoaded);
    EXPECT_TRUE(platform::ui::RuntimeSprites::isRuntimeName(popUp->infoImage->sprite));
    EXPECT_TRUE(s.find("NewsGroupTargetPopUp/Panel/Register")->activeSelf()) << "no account: register instead of signing";
    EXPECT_FALSE(s.find("NewsGroupTargetPopUp/Panel/SignNow")->activeSelf());

    s.stepSeconds(0.6f);
    s.pointer().tap("NewsGroupTargetPopUp/Panel/Share");
    s.step(3);
    std::ifstream shared(cache / "shared img.png", std::ios::binary);
    // The file must equal the served PNG byte for byte, which is why it is opened in binary mode.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(shared), {}), pngOfSize(12, 6));
    EXPECT_FALSE(s.find("NewsGroupTargetPopUp/Panel/Share")->getComponent<platform::ui::Button>()->interactable);
    // Counted before the second tap, so any further request for the picture would show up as a
    // difference.
    const std::size_t sentBefore = transport.sent().size();
    s.pointer().tap("NewsGroupTargetPopUp/Panel/Share");
    s.step(3);
    EXPECT_EQ(transport.sent().size(), sentBefore) << "the share button works once per pop-up";

    s.pointer().tap("NewsGroupTargetPopUp/Panel/Close");
    s.stepSeconds(0.7f);
    EXPECT_EQ(s.find("NewsGroupTargetPopUp"), nullptr) << "closed at the end of its fade-out";
}

TEST_F(GroupGift, AnEmptyRecordGivesAPopUpWithNoPictureAndNoRequest) {
    // Placed straight into the scene with no news screen and no record, so all its data is empty
    // when it is clicked.
    GameObject& placed = s.instantiate("Prefabs/NewsFeed/NewsGroupGiftTarget");
    s.step();
    placed.getComponent<NewsGroupGiftTargetController>()->onNewsTargetClicked();
    s.step(3);
    auto* popUp = s.find("NewsGroupTargetPopUp")->getComponent<NewsGroupTargetPopUpController>();
    // With no picture address there is nothing to wait for, and the pop-up has to count as loaded
    // instead of waiting for an answer that will not come.
    EXPECT_TRUE(popUp->isEverythingLoaded);
    EXPECT_TRUE(popUp->infoImage->sprite.empty());
    EXPECT_TRUE(transport.sent().empty());
}

}  // namespace
}  // namespace tallowmir
