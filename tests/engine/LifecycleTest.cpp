/*
 * Pins the order in which the engine calls a behaviour's lifecycle methods, from joining an object
 * to being destroyed. Recorders write each call into a journal, and the cases compare the whole
 * journal with an expected list, so an extra, missing or misplaced call fails. Cases clear the
 * journal once the scene is set up, or push a marker, to separate setup from the step under test.
 * The last tests cover fixed steps, Ref handles and the removal of one component out of two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "tests/engine/Recorder.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::Recorder;
using tests::SceneHarness;
using Journal = std::vector<std::string>;

namespace {

// The journal and tag are set before the recorder joins, because on an active object awake and
// onEnable run inside addComponent and would otherwise be lost or written under the default tag.
Recorder& addRecorder(GameObject& object, Journal& journal, const std::string& tag) {
    auto recorder = std::make_unique<Recorder>();
    recorder->journal = &journal;
    recorder->tag = tag;
    // Disabled behaviours are prepared before they join, as scene data does.
    return static_cast<Recorder&>(object.addComponent(std::move(recorder)));
}

}  // namespace

TEST(Lifecycle, CallsFollowCreationActivationAndDestruction) {
    struct Case {
        const char* what;
        std::function<void(SceneHarness&, Journal&)> run;
        Journal expected;
    };
    const Case cases[] = {
        {"created active: awake and onEnable at once, start before the first update",
         [](SceneHarness& h, Journal& j) {
             addRecorder(h.engine().createObject("a"), j, "a");
             // The bar splits the journal in time: entries before it came from adding the
             // component, those after it from stepping frames.
             j.push_back("|");
             h.step(2);
         },
         {"a.awake", "a.onEnable", "|", "a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"}},
        {"created inactive: nothing until activated, then awake and onEnable",
         [](SceneHarness& h, Journal& j) {
             GameObject& o = h.engine().createObject("a");
             o.setActive(false);
             addRecorder(o, j, "a");
             h.step(2);
             j.push_back("|");
             o.setActive(true);
         },
         {"|", "a.awake", "a.onEnable"}},
        {"inactive parent keeps the child asleep though the child is active itself",
         [](SceneHarness& h, Journal& j) {
             GameObject& parent = h.engine().createObject("p");
             parent.setActive(false);
             GameObject& child = h.engine().createObject("c", &parent);
             addRecorder(child, j, "c");
             h.step();
             j.push_back(child.activeSelf() && !child.activeInHierarchy() ? "asleep" : "awake?");
             parent.setActive(true);
         },
         {"asleep", "c.awake", "c.onEnable"}},
        {"disabled behaviour: awake runs, onEnable and updates wait for enabling",
         [](SceneHarness& h, Journal& j) {
             GameObject& o = h.engine().createObject("a");
             // The object sleeps while the recorder joins, so the recorder can be disabled before
             // it wakes; on an active object onEnable would already have run.
             o.setActive(false);
             Recorder& r = addRecorder(o, j, "a");
             r.setEnabled(false);
             o.setActive(true);
             h.step();
             j.push_back("|");
             r.setEnabled(true);
             j.push_back("|");
             h.step();
         },
         {"a.awake", "|", "a.onEnable", "|", "a.start", "a.update", "a.lateUpdate"}},
        {"disabling stops updates; deactivating the object calls onDisable once",
         [](SceneHarness& h, Journal& j) {
             GameObject& o = h.engine().createObject("a");
             Recorder& r = addRecorder(o, j, "a");
             h.step();
             j.clear();
             r.setEnabled(false);
             h.step();
             // The recorder is already disabled here, so this adds no second onDisable, and
             // enabling it inside an inactive object adds no onEnable either.
             o.setActive(false);
             r.setEnabled(true);
             h.step();
         },
         {"a.onDisable"}},
        {"destroyed during update: no lateUpdate, then onDisable and onDestroy at the end of the frame",
         [](SceneHarness& h, Journal& j) {
             GameObject& o = h.engine().createObject("a");
             Recorder& r = addRecorder(o, j, "a");
             h.step();
             // Destroys twice in one update: the repeated call must not bring a second onDisable
             // or onDestroy.
             r.onUpdate = [](Recorder& self) { self.gameObject().destroy(); self.gameObject().destroy(); };
             j.clear();
             h.step();
             h.step();
         },
         {"a.update", "a.onDisable", "a.onDestroy"}},
        {"added at run time during another's update: awake and onEnable at once, start on the next frame",
         [](SceneHarness& h, Journal& j) {
             GameObject& o = h.engine().createObject("a");
             Recorder& first = addRecorder(o, j, "a");
             h.step();
             first.onUpdate = [&j](Recorder& self) {
                 addRecorder(self.gameObject(), j, "b");
                 // Clears the hook so that b is added only once. This is possible from inside the
                 // hook because Recorder::update runs a copy of it.
                 self.onUpdate = nullptr;
             };
             j.clear();
             // b wakes within this frame but has not started, so it gets no lateUpdate until the
             // next one.
             h.step();
             j.push_back("|");
             h.step();
         },
         {"a.update", "b.awake", "b.onEnable", "a.lateUpdate", "|", "b.start", "a.update", "b.update",
          "a.lateUpdate", "b.lateUpdate"}},
        {"destroying a parent destroys its children",
         [](SceneHarness& h, Journal& j) {
             GameObject& parent = h.engine().createObject("p");
             GameObject& child = h.engine().createObject("c", &parent);
             addRecorder(parent, j, "p");
             addRecorder(child, j, "c");
             h.step();
             j.clear();
             parent.destroy();
             h.step(2);
             // "date" occurs in update, lateUpdate and fixedUpdate, so this leaves only the
             // teardown calls. They go in two passes, with every onDisable before the first
             // onDestroy and the parent before the child.
             std::erase_if(j, [](const std::string& s) { return s.find("date") != std::string::npos; });
         },
         {"p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"}},
        {"a child destroyed before its parent in the same frame goes first, and nothing goes twice",
         [](SceneHarness& h, Journal& j) {
             GameObject& parent = h.engine().createObject("p");
             GameObject& child = h.engine().createObject("c", &parent);
             addRecorder(parent, j, "p");
             addRecorder(child, j, "c");
             h.step();
             j.clear();
             // Destroyed by its own call first, the child finishes both teardown calls before the
             // parent begins, unlike the case above where it goes along with the parent.
             child.destroy();
             parent.destroy();
             child.destroy();
             h.step(2);
             std::erase_if(j, [](const std::string& s) { return s.find("date") != std::string::npos; });
         },
         {"c.onDisable", "c.onDestroy", "p.onDisable", "p.onDestroy"}},
        {"pause and resume reach active behaviours only",
         [](SceneHarness& h, Journal& j) {
             addRecorder(h.engine().createObject("a"), j, "a");
             GameObject& off = h.engine().createObject("b");
             addRecorder(off, j, "b");
             // Its own onDisable is written here and dropped by the clear below, so any later
             // entry from b would be a pause call that should not reach it.
             off.setActive(false);
             h.step();
             j.clear();
             h.engine().setApplicationPaused(true);
             h.engine().setApplicationPaused(false);
         },
         {"a.pause", "a.resume"}},
    };
    for (const Case& c : cases) {
        Journal journal;  // outlives the harness, whose teardown still writes to it
        SceneHarness h;
        c.run(h, journal);
        // How many fixed steps fall in a frame depends on the timing of frames, so they are left
        // out here and counted in a test of their own.
        std::erase_if(journal, [](const std::string& line) { return line.find("fixedUpdate") != std::string::npos; });
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Journal journal;
    // Frames of 0.05 s instead of the default 1/60 s, so that several fixed steps fit in one.
    SceneHarness h(0.05f);
    addRecorder(h.engine().createObject("a"), journal, "a");
    h.step();  // starts; fixed steps of the first frame come before start
    journal.clear();
    h.step(2);  // 0.1 s of game time at 0.02 s a step
    // A frame of 0.05 s holds only two whole steps, which would make four in two frames. Five are
    // reached only if the time left over is carried into the next frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixedUpdate"), 5);
    journal.clear();
    // At scale 0 no game time passes, so further frames must bring no fixed steps.
    h.time().setTimeScale(0);
    h.step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixedUpdate"), 0);
}

TEST(Lifecycle, HandlesEmptyOnlyOnceTheObjectIsReallyGone) {
    Journal journal;
    SceneHarness h;
    GameObject& parent = h.engine().createObject("p");
    GameObject& child = h.engine().createObject("c", &parent);
    Ref<Recorder> recorder = &addRecorder(child, journal, "c");
    Ref<GameObject> parentRef = &parent;
    Ref<GameObject> childRef = &child;
    h.step();

    parent.destroy();
    EXPECT_TRUE(parentRef && childRef && recorder) << "destruction waits for the end of the frame";
    // The child is marked as soon as its parent is destroyed, though destroy() was never called on
    // it.
    EXPECT_TRUE(child.isDestroying());
    h.step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.get(), nullptr);
    EXPECT_EQ(h.engine().find("p"), nullptr);
    EXPECT_EQ(h.engine().liveBehaviourCount(), 0);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal journal;
    SceneHarness h;
    GameObject& o = h.engine().createObject("a");
    Ref<Recorder> first = &addRecorder(o, journal, "a");
    addRecorder(o, journal, "b");
    h.step();
    // Only marked here: the component still exists after the clear below, and its teardown calls
    // are recorded at the end of the next frame, after b's updates.
    first->destroy();
    journal.clear();
    h.step();
    // Removes b's fixed steps only. One from a, which is already being destroyed, would stay in
    // the journal and fail the comparison.
    std::erase(journal, "b.fixedUpdate");
    EXPECT_FALSE(first);
    ASSERT_NE(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.getComponent<Recorder>()->tag, "b");
    EXPECT_EQ(journal, (Journal{"b.update", "b.lateUpdate", "a.onDisable", "a.onDestroy"}));
}
