/*
 * Taps through the first-run privacy pop-up on the loaded splash scene and checks what it shows,
 * records and opens. SetUp loads the scene and steps time until the pop-up exists; the tests then
 * tap its switch and button. Results are read from the button's sprites and caption, the static
 * GlobalVars state, the saved preferences and the scene's root objects.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/PrivacyPopUpController.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {
namespace {

constexpr const char* kButton = "PrivacyAndTermsPopUp/Panel/AcceptButton";

// The privacy pop-up as a new install meets it on the shipped splash.
class PrivacyPopUpControllerTest : public StartFlowFixture {
protected:
    void SetUp() override {
        StartFlowFixture::SetUp();
        ASSERT_TRUE(h.loadScene("SplashScreenMenu"));
        // The pop-up must exist by 5.05 seconds of stepped time, or the fatal check below ends the
        // test.
        h.stepSeconds(5.05f);
        ASSERT_NE(h.find("PrivacyAndTermsPopUp"), nullptr);
    }

    std::string sprite(const char* part) const {
        const auto* image = h.component<platform::ui::Image>(std::string(kButton) + "/" + part);
        return image ? image->sprite : "(none)";
    }
    platform::ui::Color captionColour() const {
        return h.component<platform::ui::Text>(std::string(kButton) + "/Caption")->color;
    }

    // Walks only the root objects and counts each match, so two pop-ups of one name give 2, where
    // a lookup by name would not show the duplicate.
    int count(const std::string& name) {
        int n = 0;
        for (int i = 0; i < h.engine().rootCount(); ++i)
            if (h.engine().root(i)->name() == name) ++n;
        return n;
    }
};

TEST_F(PrivacyPopUpControllerTest, ConsentSwitchLightsTheAcceptButtonUpAndDown) {
    const auto* popUp = h.component<PrivacyPopUpController>("PrivacyAndTermsPopUp");
    ASSERT_NE(popUp, nullptr);
    struct Look {
        std::string corner, filler;
        platform::ui::Color text;
    };
    const Look off{popUp->inactiveCorner, popUp->inactiveFiller, popUp->inactiveButtonTextColor};
    const Look on{popUp->activeCorner, popUp->activeFiller, popUp->activeButtonTextColor};
    // With equal sprites the corner checks below would pass for a switch that changes nothing.
    ASSERT_NE(off.corner, on.corner);

    // The switch starts off, so three taps give on, off, on; the last shows that the button can be
    // lit again.
    for (const Look* expected : {&on, &off, &on}) {
        pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
        EXPECT_EQ(sprite("LeftCorner"), expected->corner);
        EXPECT_EQ(sprite("RightCorner"), expected->corner);
        EXPECT_EQ(sprite("Filler"), expected->filler);
        EXPECT_EQ(captionColour(), expected->text);
    }
    EXPECT_FALSE(GlobalVars::isPrivacyAccepted) << "the switch alone accepts nothing";
}

TEST_F(PrivacyPopUpControllerTest, AcceptRecordsNothingUntilTheBoxIsTicked) {
    const int savesBefore = preferences().getInt("savesMade");
    pointer.tap(kButton);
    // Two taps bring the switch back to off, so the second press tests consent that was given and
    // withdrawn.
    pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer.tap(kButton);
    // Gives any delayed step time to happen before its absence is checked.
    h.stepSeconds(1.0f);
    EXPECT_FALSE(GlobalVars::isPrivacyAccepted);
    EXPECT_EQ(preferences().getInt("savesMade"), savesBefore);
    EXPECT_EQ(count("ChooseLanguagePopUp"), 0);
    EXPECT_EQ(h.engine().activeSceneName(), "SplashScreenMenu");

    pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer.tap(kButton);
    EXPECT_TRUE(GlobalVars::isPrivacyAccepted);
    EXPECT_EQ(count("ChooseLanguagePopUp"), 1);
}

TEST_F(PrivacyPopUpControllerTest, ASecondAcceptWhileTheNextStepIsOnItsWayOpensNoSecondPopUp) {
    pointer.tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
    pointer.tap(kButton);
    const int savesAfterFirst = preferences().getInt("savesMade");
    // The language pop-up now covers the button; a binding or a queued click can still reach it.
    h.component<PrivacyPopUpController>("PrivacyAndTermsPopUp")->acceptTerms();
    h.step();
    EXPECT_EQ(count("ChooseLanguagePopUp"), 1);
    EXPECT_EQ(preferences().getInt("savesMade"), savesAfterFirst);
}

}  // namespace
}  // namespace tallowmir
