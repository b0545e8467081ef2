/*
 * Runs the alpha fades as routines on a behaviour and checks their values frame by frame. A fade
 * reaches its end alpha after its duration but reports only after 1.1 times that long. It reports
 * in one of two ways: the callback form calls the function it was given, while the event form
 * raises a static event that reaches every subscriber, whichever screen faded. Further tests cover
 * fades without length, the scale that can change along with the alpha, and a group that is
 * missing or disappears.
 */
#include <gtest/gtest.h>

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using platform::engine::Behaviour;
using platform::engine::GameObject;
using platform::engine::Vector3;
using platform::ui::CanvasGroup;

// A screen with an alpha group and a behaviour to run its fades on, stepped at 60 frames a second.
struct FadeScreen {
    // Has to stay the first member: the ones below are created from its engine, and it is
    // destroyed last.
    FrontendScene scene;
    GameObject& screen = scene.engine().createObject("Screen");
    CanvasGroup& group = screen.addComponent<CanvasGroup>();
    Behaviour& runner = screen.addComponent<Behaviour>();
    int callbacks = 0;
    int events = 0;

    FadeScreen() {
        // The subscription captures this in a static event. Building the scene clears the event
        // before this line runs, and the scene's destructor clears it again, so the handler does
        // not outlive the struct.
        FadeAlphaCanvasGroup::FadeAlphaCanvsGrFinished.add([this] { ++events; });
    }
    std::function<void()> countCallback() {
        return [this] { ++callbacks; };
    }
};

TEST(FadeAlphaCanvasGroup, HalfAtHalfTimeThenSettlesAndReportsAtElevenTenths) {
    struct Case {
        const char* name;
        bool withCallback;
    };
    // Both forms fade from 1 to 0 in 0.5 s and must share the same timing; only the way they
    // report differs.
    for (const Case c : {Case{"callback form", true}, Case{"event form", false}}) {
        SCOPED_TRACE(c.name);
        FadeScreen s;
        s.group.alpha = 1;
        if (c.withCallback)
            s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(&s.group, 0, 0.5f, s.countCallback()));
        else
            s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&s.group, 0, 0.5f));
        EXPECT_FLOAT_EQ(s.group.alpha, 1) << "the first step applies t = 0";

        s.scene.step(15);  // 0.25 s
        EXPECT_NEAR(s.group.alpha, 0.5f, 0.01f);
        s.scene.step(15);  // 0.5 s: the visible change is complete
        // Only near 0 here; the exact end value is checked after settling.
        EXPECT_NEAR(s.group.alpha, 0, 1e-4f);
        s.scene.step(2);  // 0.533 s: still settling
        // Settling lasts until 0.5 x 1.1 = 0.55 s. 32 frames make 0.533 s, so nothing is reported
        // yet, and 34 frames make 0.567 s.
        EXPECT_EQ(s.callbacks + s.events, 0);
        s.scene.step(2);  // past 0.55 s
        EXPECT_EQ(s.group.alpha, 0) << "exactly the end alpha";
        EXPECT_EQ(s.callbacks, c.withCallback ? 1 : 0);
        EXPECT_EQ(s.events, c.withCallback ? 0 : 1) << "the callback form never raises the event";
        s.scene.step(30);
        EXPECT_EQ(s.callbacks + s.events, 1) << "reported once";
    }
}

TEST(FadeAlphaCanvasGroup, FadeToTheCurrentAlphaStillReportsAfterElevenTenths) {
    FadeScreen s;
    s.group.alpha = 1;
    // Start and end alpha are both 1, yet the fade keeps its full 0.4 x 1.1 = 0.44 s, so a caller
    // waiting for the callback gets it at the usual time.
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(&s.group, 1, 0.4f, s.countCallback()));
    s.scene.step(24);  // 0.4 s
    EXPECT_EQ(s.group.alpha, 1);
    EXPECT_EQ(s.callbacks, 0);
    s.scene.step(4);  // 0.467 s > 0.44 s
    EXPECT_EQ(s.callbacks, 1);
}

TEST(FadeAlphaCanvasGroup, EventGoesToEverySubscriberUnlessSuppressed) {
    FadeScreen s;
    GameObject& other = s.scene.engine().createObject("OtherScreen");
    CanvasGroup& otherGroup = other.addComponent<CanvasGroup>();
    Behaviour& otherRunner = other.addComponent<Behaviour>();

    // The two empty arguments leave out the object to scale and its target scale. 0.5 s is well
    // past the 0.22 s at which this fade ends.
    otherRunner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&otherGroup, 0, 0.2f, {}, {}, true));
    s.scene.stepSeconds(0.5f);
    EXPECT_EQ(otherGroup.alpha, 0);
    EXPECT_EQ(s.events, 0) << "dontCallReceiver keeps the event quiet";

    otherRunner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&otherGroup, 1, 0.2f));
    s.scene.stepSeconds(0.5f);
    // The handler gets no argument and cannot tell whose fade ended, so a screen that listens must
    // check its own state before acting.
    EXPECT_EQ(s.events, 1) << "a subscriber hears another screen's fade";
}

TEST(FadeAlphaCanvasGroup, NoLengthEndsInTheFrameItStarts) {
    // Zero and negative lengths are treated alike.
    for (const float duration : {0.0f, -0.5f}) {
        SCOPED_TRACE(duration);
        FadeScreen s;
        GameObject& scaled = s.scene.engine().createObject("Badge");
        s.group.alpha = 1;
        s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(&s.group, 0.25f, duration,
                                                                             s.countCallback(), &scaled,
                                                                             Vector3{2, 2, 2}));
        // No frame is stepped before these checks: alpha, scale and callback are all done inside
        // startRoutine.
        EXPECT_EQ(s.group.alpha, 0.25f);
        EXPECT_EQ(scaled.transform().localScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(s.callbacks, 1);
        s.scene.step(120);
        EXPECT_EQ(s.callbacks, 1);
    }
}

TEST(FadeAlphaCanvasGroup, ScalesAlongAndResetsScaleOnAFadeOut) {
    FadeScreen s;
    GameObject& badge = s.scene.engine().createObject("Badge");
    badge.transform().setLocalScale(Vector3{1, 1, 1});
    s.group.alpha = 0;
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&s.group, 1, 0.5f, &badge, Vector3{3, 3, 3}));
    s.scene.step(15);
    // Half of the way from 1 to 3 after 0.25 of 0.5 s.
    EXPECT_NEAR(badge.transform().localScale().y, 2, 0.05f) << "uniformly from the x scale";
    s.scene.stepSeconds(0.5f);
    EXPECT_EQ(badge.transform().localScale(), (Vector3{3, 3, 3}));

    // The target scale of 3 is passed again, but a fade to 0 ends at scale 1, ready for the next
    // time the object is shown.
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&s.group, 0, 0.5f, &badge, Vector3{3, 3, 3}));
    s.scene.stepSeconds(0.6f);
    EXPECT_EQ(badge.transform().localScale(), (Vector3{1, 1, 1})) << "a fade-out leaves the natural scale";
}

TEST(FadeAlphaCanvasGroup, MissingOrVanishingGroupEndsSilently) {
    FadeScreen s;
    // Without a group the callback is dropped, not called early, so a caller cannot count on it to
    // release something.
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack({}, 0, 0.2f, s.countCallback()));
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo({}, 0, 0.2f));

    GameObject& popUp = s.scene.engine().createObject("PopUp");
    CanvasGroup& group = popUp.addComponent<CanvasGroup>();
    // Both routines run on the screen's behaviour, which stays alive. They end because the group
    // vanished 10 frames into the fade, not because their runner did.
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(&group, 0, 0.5f, s.countCallback()));
    s.runner.startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(&group, 0, 0.5f));
    s.scene.step(10);
    popUp.destroy();
    s.scene.stepSeconds(1);
    EXPECT_EQ(s.callbacks, 0);
    EXPECT_EQ(s.events, 0);
}

}  // namespace
}  // namespace tallowmir
