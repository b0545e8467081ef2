/*
 * Runs the Animator component inside a loaded scene, from scene data to visible effect. A
 * controller comes inline or from a file named by path; stepping the harness advances it. Clip
 * events then arrive as calls to methods registered by name, and tracks write to transforms and to
 * registered "color" and "alpha" fields. The fixture registers the component types before a scene
 * is loaded, since the scene data refers to them by those names. Mistakes in data or calls are
 * checked through the harness log.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimComponents.h"
#include "platform/engine/Behaviour.h"
#include "tests/support/SceneHarness.h"

namespace {

using nlohmann::json;
using platform::anim::Animator;
using platform::engine::LogLevel;
using platform::engine::Vector3;

// Receives clip events as named operations, and can act in its update.
class ClipListener : public platform::engine::Behaviour {
public:
    std::vector<std::string> calls;
    std::function<void(ClipListener&)> onUpdate;

    void popDone() { calls.push_back("popDone"); }
    void changeFace(const std::string& face) { calls.push_back("changeFace(" + face + ")"); }
    // Records the call before switching the object off, which happens while the animator is still
    // handing out the events of the frame.
    void hide() {
        calls.push_back("hide");
        gameObject().setActive(false);
    }
    void update() override {
        // Most tests leave the hook empty, and calling an empty std::function would throw.
        if (onUpdate) onUpdate(*this);
    }
};

// Stand-ins for UI parts: a colour field as a list of numbers or as "#RRGGBBAA", and an alpha group.
class ListTint : public platform::engine::Component {
public:
    std::vector<float> color{1, 1, 1, 1};
};
class HexTint : public platform::engine::Component {
public:
    std::string color = "#FFFFFFFF";
};
class AlphaGroup : public platform::engine::Component {
public:
    float alpha = 1;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        platform::anim::registerComponents(h.registry());
        // These method names are what the "function" strings of clip events are matched against;
        // renaming one here breaks the controllers below.
        h.registry().add<ClipListener>("ClipListener")
            .method("popDone", &ClipListener::popDone)
            .method("changeFace", &ClipListener::changeFace)
            .method("hide", &ClipListener::hide);
        // The tint classes share the field name "color" but not its type, so the animator has to
        // handle both forms of colour behind one name.
        h.registry().add<ListTint>("ListTint").field("color", &ListTint::color);
        h.registry().add<HexTint>("HexTint").field("color", &HexTint::color);
        h.registry().add<AlphaGroup>("AlphaGroup").field("alpha", &AlphaGroup::alpha);
    }

    // One pop-up with an animator and a listener; `children` go below it.
    bool load(const json& controller, const json& children = json::array()) {
        // The nested braces build JSON: a list of pairs that each start with a string becomes an
        // object, other lists become arrays. Adding or removing a pair of braces can change one
        // into the other.
        h.putScene("Anim", {{"objects",
                             {{{"name", "Popup"},
                               {"components",
                                {{{"type", "Animator"}, {"fields", {{"controller", controller}}}},
                                 {{"type", "ClipListener"}}}},
                               {"children", children}}}}});
        return h.loadScene("Anim");
    }

    // Both accessors look the object up again at each call, because loading a scene anew replaces
    // it; do not keep the reference across load(). They dereference without a check, so a test
    // asserts load() first.
    Animator& animator() { return *h.find("Popup")->getComponent<Animator>(); }
    ClipListener& listener() { return *h.find("Popup")->getComponent<ClipListener>(); }

    tests::SceneHarness h;
};

// Pop lasts 0.5 and hands over to Idle, so Idle's event at 0.25 comes 0.75 after the start, and
// again at 1.75 when Idle loops.
const json kPopController = json::parse(R"({
  "states": [{"name": "Pop", "length": 0.5,
              "events": [{"time": 0.1, "function": "changeFace", "argument": "smile"},
                         {"time": 0.5, "function": "popDone"}]},
             {"name": "Idle", "clip": "Varnek_Idle", "length": 1, "loop": true,
              "events": [{"time": 0.25, "function": "changeFace", "argument": "default"}]}],
  "transitions": [{"from": "Pop", "to": "Idle", "exitTime": 1}]
})");

TEST_F(AnimatorTest, ClipEventsCallOperationsOnceEachWhateverTheFrameRate) {
    const std::vector<std::string> expected = {"changeFace(smile)", "popDone", "changeFace(default)"};
    // Loading again for each frame length gives a new listener, whose list of calls starts empty.
    for (float delta : {1.0f / 60, 0.1f, 1.0f / 3}) {
        h.setFrameDelta(delta);
        ASSERT_TRUE(load(kPopController));
        // 0.9 lies past the third event at 0.75 and well short of the next at 1.75, so a last
        // frame that overshoots, as with thirds of a second, does not change the result.
        h.stepSeconds(0.9f);
        EXPECT_EQ(listener().calls, expected) << "frame delta " << delta;
        EXPECT_EQ(animator().currentStateName(), "Idle");
        EXPECT_EQ(animator().currentClipName(), "Varnek_Idle");
    }
}

// The animator stands before the listener in the component list, yet it has to see a value set in
// the listener's update during the same step. It must therefore advance after the updates, not in
// component order.
TEST_F(AnimatorTest, ParameterSetInUpdateActsInTheSameFrame) {
    ASSERT_TRUE(load(json::parse(R"({
      "parameters": [{"name": "changeScore", "type": "bool"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Score_Animation", "length": 0.5}],
      "transitions": [{"from": "Idle", "to": "Score_Animation", "conditions": [{"parameter": "changeScore"}]}]
    })")));
    h.step();
    EXPECT_EQ(animator().currentStateName(), "Idle");
    listener().onUpdate = [](ClipListener& l) { l.getComponent<Animator>()->setBool("changeScore", true); };
    h.step();
    EXPECT_TRUE(animator().isInState("Score_Animation"));
}

// Targets are paths below the animated object: none means the object itself, "Panel/Label" a
// grandchild.
TEST_F(AnimatorTest, TracksMoveTheObjectAndPaintItsChildren) {
    ASSERT_TRUE(load(json::parse(R"({
      "states": [{"name": "Show", "length": 1, "tracks": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 100, -20]}]},
        {"target": "Panel", "property": "scale", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 2, 2]}]},
        {"target": "Panel", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
        {"target": "Panel", "property": "colour", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
        {"target": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"target": "Panel/Label", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
      ]}]
    })"),
                     json::parse(R"([{"name": "Panel",
        "components": [{"type": "ListTint"}, {"type": "AlphaGroup"}],
        "children": [{"name": "Label", "components": [{"type": "HexTint", "fields": {"color": "#336699FF"}}]}]}])")));
    h.setFrameDelta(0.25f);
    h.step(2);  // half way
    const auto& panel = h.find("Popup/Panel")->transform();
    // At half of the clip each value is midway between its two keys: 100 gives 50, scale 2 gives
    // 1, 90 degrees give 45. The label's alpha of 0.5 is 127.5 of 255, which rounds up to 128, or
    // 80 in hex.
    EXPECT_NEAR(h.find("Popup")->transform().localPosition().y, 50, 1e-3);
    EXPECT_NEAR(panel.localScale().x, 1, 1e-4);
    EXPECT_NEAR(panel.localEulerAngles().z, 45, 1e-3);
    // The panel also has an alpha track, but its alpha group takes that value, so the colour's
    // fourth number stays at 1.
    EXPECT_EQ(h.field("Popup/Panel", "ListTint", "color"), json::parse("[0.5, 0, 0.5, 1]"));
    EXPECT_NEAR(h.field("Popup/Panel", "AlphaGroup", "alpha").get<float>(), 0.5f, 1e-5);
    // Without an alpha group the alpha goes into the colour, which keeps its own channels.
    EXPECT_EQ(h.field("Popup/Panel/Label", "HexTint", "color"), "#33669980");
    h.step(4);  // past the end: the last keys hold
    EXPECT_NEAR(h.find("Popup")->transform().localPosition().z, -20, 1e-3);
    EXPECT_EQ(h.field("Popup/Panel/Label", "HexTint", "color"), "#33669900");
}

TEST_F(AnimatorTest, DisabledAnimatorOrFrozenTimeHoldsStill) {
    ASSERT_TRUE(load(kPopController));
    h.setFrameDelta(0.05f);
    h.step();  // the first event comes at 0.1
    // Twenty steps of 0.05 make a full second, enough to pass both of Pop's events if time leaked
    // through. The same count is used for the frozen clock below.
    animator().setEnabled(false);
    h.step(20);
    EXPECT_TRUE(listener().calls.empty());
    animator().setEnabled(true);
    h.time().setTimeScale(0);
    h.step(20);
    EXPECT_TRUE(listener().calls.empty());
    h.time().setTimeScale(1);
    // This step takes the clip from 0.05 to 0.1, where the first event lies. Had the animator
    // started over when enabled again, it would only be at 0.05 and nothing would fire.
    h.step();
    EXPECT_EQ(listener().calls, std::vector<std::string>{"changeFace(smile)"});
}

TEST_F(AnimatorTest, EventThatHidesTheObjectSilencesTheRestOfTheFrame) {
    ASSERT_TRUE(load(json::parse(R"({
      "states": [{"name": "A", "length": 1, "events": [{"time": 0.1, "function": "hide"},
                                                       {"time": 0.2, "function": "popDone"}]}]
    })")));
    // One frame reaches both events, at 0.1 and 0.2. The first switches the object off, so the
    // second must be dropped although its time has come.
    h.setFrameDelta(0.3f);
    h.step();
    EXPECT_EQ(listener().calls, std::vector<std::string>{"hide"});
}

TEST_F(AnimatorTest, PlayShowsTheStateAtOnce) {
    ASSERT_TRUE(load(json::parse(R"({
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Letter3D_Down", "length": 0.3,
                  "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 5]}, {"time": 0.3, "value": [0, 0, 0]}]}]}]
    })")));
    // With the animator disabled and no step taken, only play() itself can have written the pose,
    // so z = 5 shows that it applies the first keys at once.
    animator().setEnabled(false);
    animator().play("Letter3D_Down");
    EXPECT_EQ(animator().currentStateName(), "Letter3D_Down");
    EXPECT_NEAR(h.find("Popup")->transform().localPosition().z, 5, 1e-5);
    h.find("Popup")->sendMessage("play", std::string("Idle"));  // as a scene-data binding calls it
    EXPECT_EQ(animator().currentStateName(), "Idle");
    // An unknown state leaves the current one running and is only reported in the log.
    animator().play("NoSuchState");
    EXPECT_EQ(animator().currentStateName(), "Idle");
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no state 'NoSuchState'"));
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
    ASSERT_TRUE(load(json::parse(R"({
      "parameters": [{"name": "isPlaced", "type": "bool"}],
      "states": [{"name": "Idle", "length": 0.2, "events": [{"time": 0.1, "function": "noSuchOperation"}]}]
    })")));
    // The first name is misspelt and the second exists but is a bool, not a trigger; both calls
    // must warn and leave "isPlaced" false.
    animator().setBool("isPlaceed", true);
    animator().setTrigger("isPlaced");
    EXPECT_FALSE(animator().getBool("isPlaced"));
    // Passes the event at 0.1, whose function no component of the object has registered.
    h.stepSeconds(0.3f);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no bool parameter 'isPlaceed'"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no trigger parameter 'isPlaced'"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "clip event 'noSuchOperation' has no receiver"));
}

// The transition names a state that does not exist, so the inline controller cannot be read and
// the load reports failure. The log has to name the object too, so that the place in the scene
// data can be found.
TEST_F(AnimatorTest, BadControllerFailsTheSceneLoad) {
    EXPECT_FALSE(load(json::parse(R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]})")));
    EXPECT_TRUE(h.log().contains("no state named \"B\""));
    EXPECT_TRUE(h.log().contains("Popup"));
}

TEST_F(AnimatorTest, SharedControllerFileIsReadByPath) {
    h.putFile("Animators/Pop.json", kPopController.dump());
    h.putFile("Animators/Broken.json", "{ not json");
    // The paths are given without ".json", which is added on loading, as the messages checked
    // below show. C names a file that is not JSON and D one that is not found.
    h.putScene("Shared", {{"objects",
                           {{{"name", "A"}, {"components", {{{"type", "Animator"}, {"fields", {{"controllerPath", "Animators/Pop"}}}}}}},
                            {{"name", "B"}, {"components", {{{"type", "Animator"}, {"fields", {{"controllerPath", "Animators/Pop"}}}}}}},
                            {{"name", "C"}, {"components", {{{"type", "Animator"}, {"fields", {{"controllerPath", "Animators/Broken"}}}}}}},
                            {{"name", "D"}, {"components", {{{"type", "Animator"}, {"fields", {{"controllerPath", "../x"}}}}}}}}}});
    // Unlike a bad inline controller, a bad file does not fail the load: C stays without a state
    // and the error is logged.
    ASSERT_TRUE(h.loadScene("Shared"));
    h.stepSeconds(0.6f);
    EXPECT_EQ(h.find("A")->getComponent<Animator>()->currentStateName(), "Idle");
    // Two animators that name the same path must end up with equal controller members.
    EXPECT_EQ(h.find("A")->getComponent<Animator>()->controller, h.find("B")->getComponent<Animator>()->controller);
    EXPECT_EQ(h.find("C")->getComponent<Animator>()->currentStateName(), "");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "'Animators/Broken.json' is not valid JSON"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "'../x.json' not found"));
}

}  // namespace
