/*
 * Lets lifecycle callbacks do awkward things to the engine that is calling them, such as
 * destroying, moving or reloading objects, and checks the state afterwards. Each case gets a new
 * harness, attaches Hooked behaviours whose hook fires from one named call, and steps a few
 * frames. Many outcomes depend on destruction being carried out later than the destroy() call, so
 * the cases step before they check. Ref handles are used where an object is expected to vanish,
 * because a plain reference could not be tested then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::SceneHarness;

namespace {

// Runs a hook from one lifecycle call, to see that the engine survives what callbacks do to it.
class Hooked : public Behaviour {
public:
    // Must equal one of the names passed to fire() below; any other text, such as "none", gives a
    // behaviour whose hook never runs.
    std::string when;
    std::function<void(Hooked&)> hook;
    int updates = 0;

    void awake() override { fire("awake"); }
    void onEnable() override { fire("onEnable"); }
    void start() override { fire("start"); }
    void update() override {
        ++updates;
        fire("update");
    }
    void onDisable() override { fire("onDisable"); }
    void onDestroy() override { fire("onDestroy"); }

private:
    // Runs the hook at most once. The hook leaves the member before it is called, so a hook that
    // triggers the same lifecycle call again finds nothing to run and cannot recurse.
    void fire(const char* call) {
        if (when != call || !hook) return;
        auto once = std::move(hook);
        // Needed after the move, because a moved-from std::function may hold anything and the test
        // for an empty hook above must be reliable.
        hook = nullptr;
        once(*this);
    }
};

// Name and hook are filled in before the component joins, since on an active object awake and
// onEnable run inside addComponent and would otherwise find no hook.
Hooked& hooked(GameObject& object, std::string when, std::function<void(Hooked&)> hook, bool active = true) {
    if (!active) object.setActive(false);
    auto created = std::make_unique<Hooked>();
    created->when = std::move(when);
    created->hook = std::move(hook);
    return static_cast<Hooked&>(object.addComponent(std::move(created)));
}

}  // namespace

TEST(HostileCallbacks, TheEngineSurvivesWhatCallbacksDo) {
    struct Case {
        const char* what;
        std::function<void(SceneHarness&)> run;
    };
    const Case cases[] = {
        {"awake deactivates its own object: no onEnable",
         [](SceneHarness& h) {
             Hooked& a = hooked(h.engine().createObject("a"), "awake", [](Hooked& self) { self.gameObject().setActive(false); });
             h.step(2);
             EXPECT_EQ(a.updates, 0);
         }},
        {"onEnable destroys its object",
         [](SceneHarness& h) {
             Ref<GameObject> a = &h.engine().createObject("a");
             hooked(*a, "onEnable", [](Hooked& self) { self.gameObject().destroy(); });
             h.step(2);
             EXPECT_FALSE(a);
         }},
        {"onDestroy creates an object during a scene load: it stays in the new scene",
         [](SceneHarness& h) {
             h.putScene("Empty", {{"objects", nlohmann::json::array()}});
             hooked(h.engine().createObject("a"), "onDestroy",
                    [](Hooked& self) { self.engine().createObject("born late"); });
             // The new scene is empty, so whatever is found afterwards was made by the hook while
             // the old object went away.
             h.engine().loadScene("Empty");
             h.step(2);
             EXPECT_NE(h.find("born late"), nullptr);
         }},
        {"onDisable destroys a sibling being destroyed with it",
         [](SceneHarness& h) {
             GameObject& parent = h.engine().createObject("p");
             GameObject& other = h.engine().createObject("other", &parent);
             hooked(other, "none", nullptr);
             // By the time this hook runs, other is already going down with the parent, so the
             // extra destroy() must not count it twice.
             hooked(h.engine().createObject("a", &parent), "onDisable", [&other](Hooked&) { other.destroy(); });
             parent.destroy();
             h.step(2);
             EXPECT_EQ(h.engine().rootCount(), 0);
         }},
        {"onDestroy reactivates and re-enables itself",
         [](SceneHarness& h) {
             GameObject& a = h.engine().createObject("a");
             // Tries each way back to life from the last callback; the count of live behaviours
             // must still end at zero.
             hooked(a, "onDestroy", [](Hooked& self) {
                 self.gameObject().setActive(true);
                 self.setEnabled(true);
                 self.startRoutine(Routine());
             });
             a.destroy();
             h.step(2);
             EXPECT_EQ(h.engine().liveBehaviourCount(), 0);
         }},
        {"update moves an object under one that is being destroyed: it goes too",
         [](SceneHarness& h) {
             GameObject& doomed = h.engine().createObject("doomed");
             Ref<GameObject> mover = &h.engine().createObject("mover");
             hooked(*mover, "update", [&doomed](Hooked& self) {
                 doomed.destroy();
                 // doomed is already marked when mover becomes its child, so the engine has to
                 // take in children that arrive after the destroy() call.
                 self.gameObject().setParent(&doomed);
             });
             h.step(3);
             EXPECT_FALSE(mover);
         }},
        {"start destroys the next behaviour still waiting to start",
         [](SceneHarness& h) {
             GameObject& o = h.engine().createObject("o");
             // Captured by reference because the second behaviour does not exist yet when the
             // first hook is written. The hook runs only on the first step, after the pointer has
             // been set.
             Hooked* second = nullptr;
             hooked(o, "start", [&second](Hooked&) { second->destroy(); });
             second = &hooked(o, "none", nullptr);
             Ref<Hooked> secondRef = second;
             h.step(2);
             EXPECT_FALSE(secondRef);
         }},
        {"update loads a scene and destroys everything",
         [](SceneHarness& h) {
             h.putScene("Empty", {{"objects", nlohmann::json::array()}});
             for (int i = 0; i < 5; ++i)
                 hooked(h.engine().createObject("o" + std::to_string(i)), "update", [](Hooked& self) {
                     self.engine().loadScene("Empty");
                     // Walking by index relies on destroy() leaving the list of roots alone until
                     // later in the frame; if it shrank at once, the loop would skip objects.
                     for (int j = 0; j < self.engine().rootCount(); ++j) self.engine().root(j)->destroy();
                 });
             h.step(2);
             EXPECT_EQ(h.engine().rootCount(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness h;
        c.run(h);
        // One more frame after each case, so that anything a callback left half done has a chance
        // to show.
        h.step();
    }
}
