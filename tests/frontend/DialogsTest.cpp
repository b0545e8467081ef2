/*
 * Opens each dialog from its template, taps its buttons through the pointer driver and checks what
 * follows: the action called, the store address opened, the flag set and the dialog gone. Most
 * tests keep one order: instantiate, fill in, step a frame, tap, step again. The question,
 * end-screen and update dialogs close within a frame, while the alert and the rate box fade out
 * first and need time to pass. The last test checks how the store address is put together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/AlertMessagePopUpController.h"
#include "frontend/AudioManager.h"
#include "frontend/EndScreenPopUpController.h"
#include "frontend/FadeAlphaCanvasGroup.h"
#include "frontend/QuestionPopUpController.h"
#include "frontend/RateBoxController.h"
#include "frontend/StoreListing.h"
#include "frontend/UpdateAvailableController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::GameObject;
using platform::ui::CanvasGroup;

// A menu scene with the sound service, and a second scene to load, for dialogs that outlive their scene.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        json sounds = json::array();
        sounds.push_back({{"name", AudioManager::BUTTON_CLICK}, {"clip", AudioManager::clipOf(AudioManager::BUTTON_CLICK)}});
        // The button click is played through this service, and clicks() counts what it sent to the
        // recording backend.
        ASSERT_TRUE(s.loadObjects(json::array({object("Sound", json::array({component("AudioManager", {{"sounds", sounds}})}))})));
        // Only stored here; a test switches to it with loadScene.
        s.harness().putScene("Other", {{"objects", json::array({object("Nothing")})}});
    }
    // Counts over the whole life of the scene, so callers compare the value before and after a
    // tap.
    int clicks() {
        int n = 0;
        for (const std::string& clip : s.audio().played()) n += clip == "Audio/btnClick";
        return n;
    }
    const std::vector<std::string>& openedUrls() { return platform::engine::Application::of(s.engine()).openedUrls(); }

    FrontendScene s;
};

TEST_F(Dialogs, QuestionAnswersCallTheirActionAndClose) {
    struct Case {
        const char* button;
        bool oneAction;
        const char* called;
        int clicks;
    };
    const Case cases[] = {
        {"QuestionPopUp/Panel/Yes", false, "yes", 0},
        {"QuestionPopUp/Panel/No", false, "no", 0},
        {"QuestionPopUp/Panel/Ok", true, "ok", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The actions capture this vector by reference. The pop-up is gone by the end of each
        // round, before the vector is.
        std::vector<std::string> calls;
        GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/QuestionPopUp");
        auto* question = popUp.getComponent<QuestionPopUpController>();
        if (c.oneAction)
            question->setUpQuestionWithOneAction(u"We need to reload the game to go online.", [&] { calls.push_back("ok"); });
        else
            question->setUpQuestion(u"Do you really want to log out?", [&] { calls.push_back("yes"); },
                                    [&] { calls.push_back("no"); });
        s.step();
        // textShown gives an empty string for a caption that is not on screen, so each form must
        // show one set of buttons and hide the other.
        EXPECT_EQ(s.pointer().textShown("QuestionPopUp/Panel/Yes/Caption").empty(), c.oneAction) << "OK hides yes and no";
        EXPECT_EQ(s.pointer().textShown("QuestionPopUp/Panel/Ok/Caption").empty(), !c.oneAction);
        const int clicksBefore = clicks();
        s.pointer().tap(c.button);
        s.step();
        // Comparing the whole list also rules out a second call and a call of the other action.
        EXPECT_EQ(calls, std::vector<std::string>{c.called});
        EXPECT_EQ(clicks() - clicksBefore, c.clicks) << "only OK plays the click";
        EXPECT_EQ(s.find("QuestionPopUp"), nullptr);
    }
}

TEST_F(Dialogs, QuestionWithEmptyActionsStillCloses) {
    GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/QuestionPopUp");
    // Both actions are null, so the tap has to close the dialog without calling them.
    popUp.getComponent<QuestionPopUpController>()->setUpQuestion(u"Do you want to load from the cloud?", nullptr, nullptr);
    s.step();
    s.pointer().tap("QuestionPopUp/Panel/No");
    s.step();
    EXPECT_EQ(s.find("QuestionPopUp"), nullptr);
}

TEST_F(Dialogs, QuestionShowsInTheChosenLanguage) {
    // Set after the fixture has built its scene, which resets the globals, and before the pop-up
    // is made. The English message passed in serves as the key for the translation.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/QuestionPopUp");
    popUp.getComponent<QuestionPopUpController>()->setUpQuestion(u"Do you really want to forfeit the match?", {}, {});
    s.step();
    EXPECT_EQ(s.pointer().textShown("QuestionPopUp/Panel/Message"), u"Наистина ли искате да жертвате играта?");
    EXPECT_EQ(s.pointer().textShown("QuestionPopUp/Panel/Yes/Caption"), u"ДА");
}

// The alert of the game's template, opened as its callers open it.
struct OpenAlert {
    // The three references point into the pop-up and dangle once it is destroyed, so after closing
    // the tests ask only s.find.
    GameObject& popUp;
    AlertMessagePopUpController& alert;
    CanvasGroup& group;
    explicit OpenAlert(FrontendScene& s, bool autoUnlock = true)
        : popUp(s.instantiate("Prefabs/AlertMessagePopUp")),
          alert(*popUp.getComponent<AlertMessagePopUpController>()),
          group(*popUp.getComponent<CanvasGroup>()) {
        // Despite the name, true keeps the timed unlock running and false switches it off.
        alert.stopAutoUnlockButton(autoUnlock);
        alert.setMessage(u"There is a problem with your connection please try to matchmake again");
    }
};

TEST_F(Dialogs, AlertFadesInUnlocksAfterThreeSecondsAndFadesOut) {
    OpenAlert a(s);
    EXPECT_EQ(a.group.alpha, 0);
    s.stepSeconds(0.6f);
    EXPECT_EQ(a.group.alpha, 1);
    EXPECT_EQ(s.pointer().textShownUtf8("AlertMessagePopUp/Panel/Message"),
              "There is a problem with your connection please try to matchmake again");

    // About 0.6 s in, the button is still locked. The second that follows is longer than a whole
    // fade-out, so an accepted tap would have removed the alert by then.
    s.pointer().tap("AlertMessagePopUp/Panel/Ok");
    s.stepSeconds(1);
    ASSERT_NE(s.find("AlertMessagePopUp"), nullptr) << "locked for the first 3 s";
    EXPECT_EQ(a.group.alpha, 1);

    // 0.6 + 1 + 1.5 = 3.1 s since opening, just past the 3 s lock.
    s.stepSeconds(1.5f);
    s.pointer().tap("AlertMessagePopUp/Panel/Ok");
    s.pointer().tap("AlertMessagePopUp/Panel/Ok");  // a second tap during the fade-out changes nothing
    EXPECT_TRUE(a.alert.isClosingStarted);
    s.stepSeconds(0.3f);
    EXPECT_LT(a.group.alpha, 1);
    ASSERT_NE(s.find("AlertMessagePopUp"), nullptr);
    // 0.3 + 0.4 = 0.7 s after the tap, enough for the fade-out to finish and the object to be
    // destroyed.
    s.stepSeconds(0.4f);
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
}

TEST_F(Dialogs, AlertWithoutAutoUnlockWaitsForItsOwner) {
    OpenAlert a(s, false);
    // Far beyond the 3 s after which the button would otherwise unlock.
    s.stepSeconds(10);
    s.pointer().tap("AlertMessagePopUp/Panel/Ok");
    s.stepSeconds(1);
    ASSERT_NE(s.find("AlertMessagePopUp"), nullptr);
    EXPECT_FALSE(a.alert.isButtonUnloced);
    // The lock holds back the tap only: the owner can close the alert directly while
    // isButtonUnloced is still false.
    a.alert.OnClosing();
    s.stepSeconds(0.6f);
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
}

TEST_F(Dialogs, AnotherScreensFadeDoesNotCloseTheAlertEarly) {
    OpenAlert a(s);
    s.stepSeconds(3.2f);
    a.alert.OnClosing();
    // Puts the alert in the middle of its own fade-out before the other fade reports.
    s.step(3);
    GameObject& other = s.engine().createObject("OtherPopUp");
    auto& group = other.addComponent<CanvasGroup>();
    // A fade of length 0 finishes at once and raises the finished event shared by all screens. An
    // alert that took any such event for its own would be destroyed in the next frame.
    other.addComponent<platform::engine::Behaviour>().startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&group, 0, 0));
    s.step();
    EXPECT_NE(s.find("AlertMessagePopUp"), nullptr);
    s.stepSeconds(0.6f);
    EXPECT_EQ(s.find("AlertMessagePopUp"), nullptr);
}

TEST_F(Dialogs, AlertSurvivesASceneLoad) {
    OpenAlert a(s);
    s.step();
    s.engine().loadScene("Other");
    s.step();
    EXPECT_NE(s.find("AlertMessagePopUp"), nullptr);
    // "Nothing" belongs to the new scene, so finding it proves that the load really happened.
    EXPECT_NE(s.find("Nothing"), nullptr);
}

TEST_F(Dialogs, MatchAlertTemplateIsTheSameAlert) {
    // A second template at another path; callers rely on it giving the same object name and
    // controller.
    GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/AlertMessagePopUp");
    EXPECT_EQ(popUp.name(), "AlertMessagePopUp");
    EXPECT_NE(popUp.getComponent<AlertMessagePopUpController>(), nullptr);
}

TEST_F(Dialogs, EndScreenShowsAColouredMessageAndCloses) {
    GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/EndScreenPopUp");
    auto* endScreen = popUp.getComponent<EndScreenPopUpController>();
    endScreen->setupEndScreenPopUp(u"You need more coins!", platform::ui::Color(1, 0, 0, 1));
    s.step();
    EXPECT_EQ(s.pointer().textShownUtf8("EndScreenPopUp/Panel/Message"), "You need more coins!");
    // The colour is read from the controller's text component, since the pointer driver reports
    // only the words.
    EXPECT_EQ(endScreen->endText->color, platform::ui::Color(1, 0, 0, 1));
    s.pointer().tap("EndScreenPopUp/Panel/Close");
    s.step();
    EXPECT_EQ(s.find("EndScreenPopUp"), nullptr);
}

TEST_F(Dialogs, RateBoxRateMarksTheGameRatedAndOpensTheStore) {
    GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/RateBoxPopUp");
    // The message given here is deliberately different from the text expected below: the
    // template's own wording is what stays on screen.
    popUp.getComponent<RateBoxController>()->showRateBoxPopUp(u"Do you want to rate our game?", "1234");
    s.step();
    EXPECT_EQ(s.pointer().textShownUtf8("RateBoxPopUp/Panel/Message"), "Enjoying our game?\nRate us!")
        << "the template's own text, in its English form";
    // The scene is changed between opening and tapping, so the button also has to work once the
    // menu is gone.
    s.engine().loadScene("Other");
    s.step();
    ASSERT_NE(s.find("RateBoxPopUp"), nullptr) << "it outlives the menu";

    s.pointer().tap("RateBoxPopUp/Panel/Rate");
    // Flag and address are checked right after the tap, because both must be set when the tap is
    // handled and not when the fade ends.
    EXPECT_TRUE(GlobalVars::isGameRatedWithRateBox);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://store.tallowmir.example/store/apps/details?id=com.tallowmir.wordgame"});
    s.stepSeconds(0.3f);
    EXPECT_NE(s.find("RateBoxPopUp"), nullptr) << "it fades out first";
    s.stepSeconds(0.4f);
    EXPECT_EQ(s.find("RateBoxPopUp"), nullptr);
}

TEST_F(Dialogs, RateBoxLaterLeavesTheGameUnrated) {
    // showRateBoxPopUp is not called, so the Later button has to work on the bare template too.
    s.instantiate("Prefabs/PopUpMenus/RateBoxPopUp");
    s.step();
    s.pointer().tap("RateBoxPopUp/Panel/Later");
    s.stepSeconds(0.7f);
    EXPECT_EQ(s.find("RateBoxPopUp"), nullptr);
    EXPECT_FALSE(GlobalVars::isGameRatedWithRateBox);
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(Dialogs, UpdatePromptButtons) {
    struct Case {
        bool forced;
        const char* button;
        bool opensStore;
        bool stays;
    };
    const Case cases[] = {
        {false, "Update", true, false},
        {false, "Skip", false, false},
        {true, "Update", true, true},  // a forced prompt cannot be left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.forced ? " forced" : ""));
        // The list of opened addresses keeps growing over the cases, so each one compares against
        // its own starting count.
        const size_t openedBefore = openedUrls().size();
        GameObject& popUp = s.instantiate("Prefabs/PopUpMenus/UpdateAvailablePopUp");
        popUp.getComponent<UpdateAvailableController>()->showUpdatePopUp(u"Please update the game", c.forced, "1234");
        s.step();
        EXPECT_EQ(s.pointer().textShown("UpdateAvailablePopUp/Panel/Skip/Caption").empty(), c.forced) << "no close button when forced";
        s.pointer().tap(std::string("UpdateAvailablePopUp/Panel/") + c.button);
        s.step();
        EXPECT_EQ(openedUrls().size() - openedBefore, c.opensStore ? 1u : 0u);
        EXPECT_EQ(s.find("UpdateAvailablePopUp") != nullptr, c.stays);
        // Reached only by the forced case. The pointer stays usable after the scene load because
        // the prompt outlives the scene, and the test destroys the prompt itself since neither
        // button closes it.
        if (GameObject* left = s.find("UpdateAvailablePopUp")) {
            s.engine().loadScene("Other");
            s.step();
            EXPECT_NE(s.find("UpdateAvailablePopUp"), nullptr) << "over every screen";
            left->destroy();
            s.step();
        }
    }
}

TEST(StoreListing, PackageIdentifierCannotChangeTheAddress) {
    struct Case {
        const char* store;
        const char* package;
        const char* url;
    };
    // A trailing slash on the store address is not doubled. In the package name & becomes %26, =
    // becomes %3D and # becomes %23; left as they are, they would add a second id parameter and
    // cut the address off at the fragment.
    const Case cases[] = {
        {"https://store.example", "com.tallowmir.wordgame", "https://store.example/store/apps/details?id=com.tallowmir.wordgame"},
        {"https://store.example/", "a.b", "https://store.example/store/apps/details?id=a.b"},
        {"https://store.example", "x&id=evil#frag", "https://store.example/store/apps/details?id=x%26id%3Devil%23frag"},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreListing::url(c.store, c.package), c.url) << c.package;
}

}  // namespace
}  // namespace tallowmir
