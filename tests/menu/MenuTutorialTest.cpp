/*
 * Plays the main menu's tutorial over the back-end client, and checks the message that operators
 * can put in a player's cloud save. The tutorial runs in a fixed order: coin pop-up, bubble for
 * the hero button, hero screen, close button, bubble for the multiplayer button, stake pop-up.
 * SetUp brings a new account to the start of that chain. The tests wait with runUntil for what
 * arrives over time, and let time pass with runFor to show that something does not happen.
 * Progress lives in GlobalVars, the preferences and the cloud save, and two tests compare all
 * three.
 */
#include <gtest/gtest.h>

#include "frontend/AlertMessagePopUpController.h"
#include "menu/ChangePlayerNamePopUpController.h"
#include "menu/MenuCanvasController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextReveal.h"
#include "services/backend/CloudScripts.h"
#include "startup/CloudDataJsonFormat.h"
#include "startup/LoadingSceneController.h"
#include "startup/SaveDataForCloud.h"
#include "tests/menu/MenuOverServicesFixture.h"

namespace tallowmir {
namespace {

const std::string kHome = "MenuCanvas/MenuHolder/HomePanel/";
const std::string kHeroButton = kHome + "CustomizeHeroButton";
const std::string kMultiplayerButton = kHome + "MultiplayerButton";
const std::string kHighlight = kHome + "VarnekButtonTutorialCanvas";
const std::string kCloseButton = "MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton";
constexpr const char* kBubble = "MainMenuTutorialPopUp";
constexpr const char* kEmail = "learner@example.org";

// A new account back from the tutorial match: the main menu over the real back-end client and the stand-in
// services, signed in, with the menu tutorial pending.
class MenuTutorial : public MenuOverServicesFixture {
protected:
    // The order follows what the game itself waits for: client started, menu loaded, account
    // registered, name given, balance known, tutorial match entered. A failed ASSERT here ends
    // SetUp, and gtest then skips the test body.
    void SetUp() override {
        MenuOverServicesFixture::SetUp();
        startMenuGame();
        tests::SceneHarness& h = harness();
        ASSERT_TRUE(backEndClientStarted());
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
        manager().RegisterWithEmail(platform::engine::fromUtf8(kEmail), u"secret1");
        ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
        ASSERT_TRUE(runUntil([&] { return h.find("ChangePlayerNamePopUp") != nullptr; }, 10));
        auto* naming = h.component<ChangePlayerNamePopUpController>("ChangePlayerNamePopUp");
        naming->playerNameInputField->setText(u"Learner");
        naming->setPlayerName();
        ASSERT_TRUE(runUntil([&] { return h.find("ChangePlayerNamePopUp") == nullptr; }, 10));
        ASSERT_TRUE(runUntil([] { return GlobalVars::goldCoins > 0; }, 10)) << "the new account's balance is known";
        // Taken before the menu tutorial pays, so a later balance of coinsBefore plus the reward
        // means one payment.
        coinsBefore = GlobalVars::goldCoins;
        ASSERT_FALSE(GlobalVars::wasTutorialDone);
        // The new account is sent to the tutorial match, whose start removes the loading overlay.
        ASSERT_TRUE(runUntil([&] { return h.engine().activeSceneName() == "InGame"; }, 10));
        ASSERT_TRUE(runUntil([] { return !LoadingSceneController::isntance; }, 10));
        backFromTutorialMatch();
    }

    // What the tutorial match leaves when its back button returns to the menu.
    void backFromTutorialMatch() {
        // Both flags are set before the load, so the new menu's start already sees them.
        GlobalVars::startTutorial = false;
        GlobalVars::mainMenuTutorial = true;
        ASSERT_TRUE(harness().loadScene("MainMenu"));
        harness().step();
    }

    // False for a missing object as well as for one hidden by itself or by a parent.
    bool shown(const std::string& path) {
        platform::engine::GameObject* object = harness().find(path);
        return object && object->activeInHierarchy();
    }
    bool interactable(const std::string& path) { return harness().component<platform::ui::Button>(path)->interactable; }

    // The bubble's whole text, once its letter-by-letter reveal has ended.
    std::string bubbleText() {
        const std::string path = std::string(kBubble) + "/Bubble/Text";
        auto* reveal = harness().component<platform::ui::TextReveal>(path);
        // Reading earlier could give just the letters revealed so far. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(runUntil([&] { return !reveal->isRevealing(); }, 10));
        return pointer->textShownUtf8(path);
    }

    // Runs until the coin pop-up has gone and the first bubble is up.
    void reachCustomizeStep() {
        // The coin pop-up comes first and the bubble after it, with no tap needed. The time is
        // taken when the bubble is first found and serves as zero for the five-second hand.
        ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }, 10));
        EXPECT_EQ(pointer->textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+500");
        ASSERT_TRUE(runUntil([&] { return harness().find(kBubble) != nullptr; }, 10));
        customizeStepAt = harness().time().time();
    }

    void closeBubble() {
        pointer->tap(std::string(kBubble) + "/Catcher");
        harness().step();
        ASSERT_EQ(harness().find(kBubble), nullptr) << "a tap anywhere closes the bubble";
    }

    int coinsBefore = 0;
    float customizeStepAt = 0;
};

TEST_F(MenuTutorial, PaysTheRewardOnceAndWalksTheHeroScreenThenTheMultiplayerButton) {
    reachCustomizeStep();
    const int reward = static_cast<int>(services::backend::CloudScripts::kTutorialReward);
    ASSERT_TRUE(runUntil([&] { return GlobalVars::goldCoins == coinsBefore + reward; }, 10))
        << "the balance grows by the back end's reward: " << GlobalVars::goldCoins;

    // The first step: the bubble, the highlight on the hero button, the tutorial marked done here and on the
    // back end, swiping frozen and only the hero screen's two buttons usable.
    EXPECT_EQ(bubbleText().substr(0, 21), "Now click on me in th");
    EXPECT_TRUE(shown(kHighlight));
    EXPECT_TRUE(GlobalVars::wasTutorialDone);
    EXPECT_FALSE(GlobalVars::startTutorial);
    // A result of -1 would mean that the key was not written.
    EXPECT_EQ(preferences().getInt("wasTutorialDone", -1), 1);
    // A separate sign-in with the same password reads the record from the service, not from the
    // client's memory. The upload can end later than the local flag changes, so the record is
    // polled; one that is missing or cannot be parsed counts as not yet done.
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", kEmail}, {"Password", "secret1"}});
    ASSERT_TRUE(runUntil([&] {
        const auto saved = CloudDataJsonFormat::fromJson(recordsOf(account)["jsonSaveData"].value("Value", ""));
        return saved && saved->wasTutorialDone;
    }, 10)) << "the cloud save says the tutorial is done";
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler);
    closeBubble();
    // Each tap gets 0.3 s, so that a pop-up wrongly opened would have time to appear before the
    // checks after the loop.
    for (const std::string other : {kHome + "PracticeButton", kHome + "SettingsButton", kMultiplayerButton,
                                    std::string("MenuCanvas/BottomMenusHolder/Tabs/Tab4")}) {
        pointer->tap(other);
        runFor(0.3f);
        EXPECT_FALSE(interactable(other)) << other;
    }
    EXPECT_EQ(harness().find("ChooseDifficultyPopUp"), nullptr);
    EXPECT_EQ(harness().find("SettingsPopUp"), nullptr);
    EXPECT_EQ(harness().find("MultiplayerPopUp"), nullptr);
    EXPECT_EQ(MenuCanvasController::Instance->currentIndex(), 2) << "the tab bar is off too";

    pointer->tap(kHeroButton);
    EXPECT_TRUE(GlobalVars::isCustomizeHeroOpened);
    EXPECT_FALSE(shown(kHighlight));
    // Counted from the bubble, not from the hero tap, as the steps above have already used part of
    // the time. If 3 s have gone, this runs 1.8 s more to reach 4.8 s; the next 0.3 s crosses to
    // 5.1 s. Anything added above must keep the total under 4.8 s.
    runFor(customizeStepAt + 4.8f - harness().time().time());
    EXPECT_EQ(harness().find(kCloseButton + "/TutorialHand"), nullptr) << "no hand before 5 s";
    runFor(0.3f);
    ASSERT_TRUE(shown(kCloseButton + "/TutorialHand")) << "the hand points at the close button after 5 s";

    // The second step: the hero screen's close button leads to the multiplayer button.
    pointer->tap(kCloseButton);
    harness().step();
    EXPECT_FALSE(GlobalVars::isCustomizeHeroOpened);
    EXPECT_EQ(harness().find(kCloseButton + "/TutorialHand"), nullptr);
    ASSERT_NE(harness().find(kBubble), nullptr);
    EXPECT_EQ(bubbleText().substr(0, 26), "Now click on the multiplay");
    EXPECT_TRUE(shown(kMultiplayerButton + "/TutorialHand"));
    closeBubble();
    EXPECT_FALSE(interactable(kHeroButton));
    EXPECT_TRUE(interactable(kMultiplayerButton));
    EXPECT_TRUE(GlobalVars::mainMenuTutorial);

    // The end: the stake pop-up opens, the tutorial is over and every button is back.
    pointer->tap(kMultiplayerButton);
    harness().step();
    EXPECT_NE(harness().find("MultiplayerPopUp"), nullptr);
    EXPECT_FALSE(GlobalVars::mainMenuTutorial);
    EXPECT_EQ(harness().find(kMultiplayerButton + "/TutorialHand"), nullptr);
    EXPECT_TRUE(interactable(kHeroButton));
    EXPECT_TRUE(interactable(kHome + "PracticeButton"));
    // Longer than the half second after which a lowered block ends, so the tutorial's own block is
    // gone by now and what remains belongs to the pop-up.
    runFor(1);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler) << "the open stake pop-up keeps its own block";
    EXPECT_EQ(GlobalVars::goldCoins, coinsBefore + reward);

    // The tutorial's wiring is gone: a later click on its button opens the pop-up and leaves its block up.
    pointer->tap("MultiplayerPopUp/Panel/CrossButton");
    runFor(1);
    ASSERT_EQ(harness().find("MultiplayerPopUp"), nullptr);
    EXPECT_FALSE(MenuCanvasController::disableTouchHandler);
    pointer->tap(kMultiplayerButton);
    runFor(1);
    ASSERT_NE(harness().find("MultiplayerPopUp"), nullptr);
    EXPECT_TRUE(MenuCanvasController::disableTouchHandler) << "the stake pop-up is open: swiping stays frozen";
    // Exactly the pop-up's own raise. A listener left over from the tutorial would have lowered it
    // to 0.
    EXPECT_EQ(MenuCanvasController::disableTouchHandlerCalledCounter, 1);
}

TEST_F(MenuTutorial, ASecondMenuStartDoesNotPayAgain) {
    reachCustomizeStep();
    const int reward = static_cast<int>(services::backend::CloudScripts::kTutorialReward);
    ASSERT_TRUE(runUntil([&] { return GlobalVars::goldCoins == coinsBefore + reward; }, 10));
    // The menu is loaded again before its tutorial has ended (a language change reloads it, for one).
    backFromTutorialMatch();
    runFor(4);
    EXPECT_EQ(harness().find("GetCoinsPopUp"), nullptr) << "no second coin pop-up";
    // Asks for the balance again, so a second payment that no pop-up announced would show in the
    // comparison.
    manager().updateCurrency();
    runFor(1);
    EXPECT_EQ(GlobalVars::goldCoins, coinsBefore + reward) << "the back end paid once";
}

TEST_F(MenuTutorial, APaidTutorialIsMarkedDoneWhileItsCoinPopUpIsStillOpen) {
    // The app may close before the pop-up does; the back end will not pay again, so a tutorial left
    // undone here would send the player back to the tutorial match at every start.
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }, 10));
    // Read while the coin pop-up has just come up and no bubble has been waited for: done is
    // written with the reward, not when the pop-up closes.
    EXPECT_EQ(preferences().getInt("wasTutorialDone", -1), 1);
    const Account account = accountOf("LoginWithEmailAddress", {{"Email", kEmail}, {"Password", "secret1"}});
    EXPECT_TRUE(runUntil([&] {
        const auto saved = CloudDataJsonFormat::fromJson(recordsOf(account)["jsonSaveData"].value("Value", ""));
        return saved && saved->wasTutorialDone;
    }, 10)) << "the cloud save says the tutorial is done";
    EXPECT_TRUE(GlobalVars::wasTutorialDone) << "the reload after the upload keeps it done";
}

TEST_F(MenuTutorial, APlayerWhoSwipedAwayDuringTheCoinPopUpIsBroughtBackToTheHeroButton) {
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }, 10));
    const platform::engine::Vector2 from{800, 1100};
    // From x 800 to 300 in 20 frames, a left swipe well past the snap distance, so the menu leaves
    // for panel 3 before the first bubble.
    pointer->dragAlong({from, {from.x - 500, from.y}}, 20);
    runFor(1);
    ASSERT_EQ(MenuCanvasController::Instance->currentIndex(), 3);
    ASSERT_TRUE(runUntil([&] { return harness().find(kBubble) != nullptr; }, 10)) << "the touch stopped nothing";
    runFor(1.5f);
    EXPECT_EQ(MenuCanvasController::Instance->currentIndex(), 2);
    closeBubble();
    pointer->tap(kHeroButton);
    EXPECT_TRUE(GlobalVars::isCustomizeHeroOpened);
}

TEST_F(MenuTutorial, AFingerStillDraggingTheStripWhenTheStripFreezesLeavesTheHeroButtonWorking) {
    ASSERT_TRUE(runUntil([&] { return harness().find("GetCoinsPopUp") != nullptr; }, 10));
    pointer->press({800, 1100});
    pointer->moveTo({700, 1100});
    ASSERT_TRUE(MenuCanvasController::Instance->isDragging);
    // The finger is held at x 700, a repeated move without motion, until the bubble comes. The
    // drag is thus under way when the strip freezes, and the release arrives while touches are
    // blocked; the strip must still end at rest on panel 2.
    ASSERT_TRUE(runUntil([&] {
        pointer->moveTo({700, 1100});
        return harness().find(kBubble) != nullptr;
    }, 10));
    pointer->release();
    runFor(1.5f);
    EXPECT_EQ(MenuCanvasController::Instance->currentIndex(), 2);
    closeBubble();
    pointer->tap(kHeroButton);
    EXPECT_TRUE(GlobalVars::isCustomizeHeroOpened);
}

TEST_F(MenuTutorial, InBulgarianTheHeroSpeaksBulgarian) {
    // Set while the first bubble is still ahead, so that it is built in Bulgarian. The test body
    // has no ASSERT of its own, so a failed check still reaches the line that puts English back.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    reachCustomizeStep();
    EXPECT_TRUE(bubbleText().starts_with("Сега натисни върху мен в главното меню")) << bubbleText();
    closeBubble();
    pointer->tap(kHeroButton);
    runFor(0.5f);
    pointer->tap(kCloseButton);
    harness().step();
    EXPECT_TRUE(bubbleText().starts_with("Сега натисни бутона за онлайн игра")) << bubbleText();
    GlobalVars::languageChoosed = LanguagesAvailable::English;
}

TEST_F(MenuTutorial, AHeroScreenClosedBeforeTheHandCameGetsNoHandLater) {
    reachCustomizeStep();
    closeBubble();
    pointer->tap(kHeroButton);
    // One second is under the five-second mark; the 6 s after the close carry the clock well past
    // it, where a timer still running would bring the hand.
    runFor(1);
    pointer->tap(kCloseButton);
    runFor(6);
    EXPECT_EQ(harness().find(kCloseButton + "/TutorialHand"), nullptr);
    EXPECT_TRUE(shown(kMultiplayerButton + "/TutorialHand"));
}

// An account whose cloud save carries a message from the operators signs in from the menu's panel.
class MessageFromOperators : public MenuOverServicesFixture, public ::testing::WithParamInterface<const char16_t*> {
protected:
    // The account and its record are made by direct requests before the menu loads, so the save is
    // waiting when the player signs in. Tutorial done and name changed describe an established
    // account, which spares the test the naming pop-up and the tutorial match.
    void SetUp() override {
        MenuOverServicesFixture::SetUp();
        startMenuGame();
        tests::SceneHarness& h = harness();
        // A static that outlives a test; a leftover from an earlier one could keep the message
        // from showing.
        MenuCanvasController::messageFromDevsShown.clear();
        const Account account = accountOf("RegisterPlayFabUser", {{"Email", "reader@example.org"}, {"Password", "secret1"}});
        ASSERT_EQ(direct->postJson("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Reader"}}, account.ticket).status, 200);
        CloudDataJsonFormat record;
        record.wasTutorialDone = true;
        record.isPlayerNameChanged = true;
        record.playfabMessageFromDevs = GetParam();
        ASSERT_EQ(direct->postJson("/Client/UpdateUserData", {{"Data", {{"jsonSaveData", record.toJson()}}}}, account.ticket).status, 200);
        ASSERT_TRUE(backEndClientStarted());
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
    }

    void signIn() {
        const std::string panel = "SplashLoginPopUp/";
        pointer->tap(panel + "LoginButtonsHolder/EmailLoginButton");
        runFor(0.5f);
        const std::string w = panel + "LoginWithEmailHolder/";
        pointer->tap(w + "loginEmail_InputField");
        pointer->type(u"reader@example.org");
        pointer->tap(w + "loginPass_InputField");
        pointer->type(u"secret1");
        harness().step();
        pointer->tap(w + "LoginButton");
        // Waiting for the login alone would be too early, because the message travels in the save.
        ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn() && PlayFabManager::playFabSaveLoaded(); }, 10));
    }

};

TEST_P(MessageFromOperators, IsShownOnceItArrivesAndClosesWithItsButton) {
    signIn();
    const std::u16string message = GetParam();
    // There is no event to wait for here, so two seconds pass and the pop-up must still be
    // missing.
    if (message.empty()) {
        runFor(2);
        EXPECT_EQ(harness().find("MessageFromPlayfab"), nullptr) << "an empty message shows nothing";
        return;
    }
    ASSERT_TRUE(runUntil([&] { return harness().find("MessageFromPlayfab") != nullptr; }, 5));
    EXPECT_EQ(pointer->textShown("MessageFromPlayfab/Panel/Message"), message);
    // A second load of the same save before the message was written back empty.
    SaveDataForCloud::MessageFromDevsInPlayfabEvent.raise();
    runFor(1);
    // Counted by type, because a path lookup gives one object and would not reveal a second of the
    // same name.
    EXPECT_EQ(harness().engine().findObjectsOfType<AlertMessagePopUpController>().size(), 1u) << "one message, once";
    pointer->tap("MessageFromPlayfab/Panel/CloseButton");
    runFor(1);
    EXPECT_EQ(harness().find("MessageFromPlayfab"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageFromOperators, ::testing::Values(u"Servers rest on Sunday. Благодарим!", u""),
                         [](const auto& info) { return std::u16string(info.param).empty() ? "Empty" : "WithText"; });

}  // namespace
}  // namespace tallowmir
