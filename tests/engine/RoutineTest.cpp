/*
 * Runs coroutine routines on a live behaviour in a test engine and checks on which frame they
 * resume, what ends them and whether their frames are freed. The coroutine bodies write a label
 * with the current frame number to a journal, and the tests compare that journal with an expected
 * list. The fixture builds the engine and one object, then steps once, so a routine started right
 * afterwards begins in frame 1. From there a test mixes starting routines, stepping frames and
 * changing state from outside, and the order of those calls decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/engine/Recorder.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::Recorder;
using tests::SceneHarness;
using Journal = std::vector<std::string>;

namespace {

// Sets a flag when its routine frame is destroyed, to see that a stopped routine's locals are released.
struct FrameGuard {
    bool* released;
    ~FrameGuard() { *released = true; }
};

// Holds the coroutine bodies the tests start. A mark of "never" stands behind a point the routine
// must not pass, so finding it in the journal means the routine lived too long.
class Runner : public Recorder {
public:
    using Recorder::nextFrame;
    using Recorder::waitSeconds;
    // Gives coroutines that are not members a public way to waitUntil, as the lambda in
    // APredicateMayStopItsOwnRoutine needs.
    static WaitPredicate waitUntilForTest(std::function<bool()> predicate) { return waitUntil(std::move(predicate)); }

    // Notes "<label>:<frame>" at each point it passes.
    void mark(const std::string& label) { note(label + ":" + std::to_string(time().frameCount())); }

    Routine afterWait(std::function<Routine(Runner&)> body) { return body(*this); }

    Routine waitsNextFrame() {
        mark("begin");
        co_await nextFrame();
        mark("after");
    }
    Routine waitsGameSeconds(float s) {
        co_await waitSeconds(s);
        mark("seconds");
    }
    Routine waitsRealSeconds(float s) {
        co_await waitRealSeconds(s);
        mark("real");
    }
    // Waits twice because the second wait begins while the end of a frame is being handled; it has
    // to last until the end of the next frame, not resume in the same one.
    Routine waitsEndOfFrame() {
        co_await endOfFrame();
        mark("end");
        co_await endOfFrame();
        mark("end");
    }
    Routine waitsUntil(const bool* flag) {
        co_await waitUntil([flag] { return *flag; });
        mark("until");
    }
    Routine waitsWhile(const bool* flag) {
        co_await waitWhile([flag] { return *flag; });
        mark("while");
    }
    Routine child(float s) {
        mark("child");
        co_await waitSeconds(s);
        mark("child-done");
    }
    Routine parentOfChild() {
        co_await child(0.1f);
        mark("parent");
    }
    Routine waitsHandle(RoutineHandle other) {
        co_await other;
        mark("handle");
    }
    // The loop has no exit, so the guard's destructor can run only when the suspended coroutine
    // frame is destroyed from outside.
    Routine guarded(bool* released) {
        FrameGuard guard{released};
        for (;;) co_await nextFrame();
    }
    // Stops itself while it is running. The stop does not cut the body short: "b" is still marked,
    // and the routine ends at the co_await after it.
    Routine stopsItself() {
        mark("a");
        co_await nextFrame();
        stopAllRoutines();
        mark("b");
        co_await nextFrame();
        mark("never");
    }
    Routine deactivatesItsObject() {
        co_await nextFrame();
        gameObject().setActive(false);
        co_await nextFrame();
        mark("never");
    }
    Routine immediate() {
        mark("ran");
        // With no co_await in the body, co_return is what makes this function a coroutine.
        co_return;
    }
};

struct Fixture {
    Journal journal;  // outlives the harness, whose teardown may still write to it
    SceneHarness h;
    Runner* runner = nullptr;

    Fixture() {
        GameObject& o = h.engine().createObject("runner");
        runner = &o.addComponent<Runner>();
        runner->journal = &journal;
        // The tag leads every entry, so mark("begin") in frame 1 is journalled as "r.begin:1".
        runner->tag = "r";
        h.step();  // start, so update and lateUpdate are in the journal from here
        journal.clear();
    }
    // Journal lines other than the runner's per-frame calls.
    Journal marks() const {
        Journal kept;
        // Two searches are needed because find is case-sensitive: "update" matches the plain call,
        // "Update" matches fixedUpdate and lateUpdate. A mark label containing either word would
        // be dropped as well.
        for (const auto& line : journal)
            if (line.find("update") == std::string::npos && line.find("Update") == std::string::npos) kept.push_back(line);
        return kept;
    }
};

}  // namespace

TEST(Routine, RunsAtOnceToItsFirstWaitAndResumesAfterUpdateOfTheNextFrame) {
    Fixture f;
    f.runner->startRoutine(f.runner->waitsNextFrame());
    EXPECT_EQ(f.journal, (Journal{"r.begin:1"}));
    f.h.step();
    // Removes however many fixed updates the step made, so the comparison covers only the order of
    // update, routine and lateUpdate.
    std::erase(f.journal, "r.fixedUpdate");
    EXPECT_EQ(f.journal, (Journal{"r.begin:1", "r.update", "r.after:2", "r.lateUpdate"}));
}

TEST(Routine, WaitsResumeOnTheExpectedFrame) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> run;
        Journal expected;
    };
    // Static, so the lambdas can use it without a capture and its address stays valid for the
    // waiting routines. Cases share it, so each one that uses it sets it before starting its
    // routine.
    static bool flag = false;
    const Case cases[] = {
        {"one second of game time at 60 frames a second ends on the 60th frame",
         [](Fixture& f) {
             // Started in frame 1, the wait needs 60 steps of 1/60 second and ends in frame 61.
             // The 61 steps run on to frame 62, which would show a second resumption.
             f.runner->startRoutine(f.runner->waitsGameSeconds(1));
             f.h.step(61);
         },
         {"r.seconds:61"}},
        {"a zero-second wait still yields one frame",
         [](Fixture& f) {
             f.runner->startRoutine(f.runner->waitsGameSeconds(0));
             f.h.step(2);
         },
         {"r.seconds:2"}},
        {"time scale 0 freezes game-time waits",
         [](Fixture& f) {
             f.h.time().setTimeScale(0);
             f.runner->startRoutine(f.runner->waitsGameSeconds(0.5f));
             f.h.step(120);
         },
         {}},
        {"time scale 0.5 doubles the frames of a game-time wait",
         [](Fixture& f) {
             // At half speed each step adds 1/120 second of game time, so 0.5 seconds take 60
             // steps: from frame 1 to frame 61.
             f.h.time().setTimeScale(0.5f);
             f.runner->startRoutine(f.runner->waitsGameSeconds(0.5f));
             f.h.step(70);
         },
         {"r.seconds:61"}},
        {"real-time waits ignore time scale 0",
         [](Fixture& f) {
             f.h.time().setTimeScale(0);
             f.runner->startRoutine(f.runner->waitsRealSeconds(0.5f));
             f.h.step(40);
         },
         {"r.real:31"}},
        {"end of frame: after lateUpdate of the same frame, then of the next",
         [](Fixture& f) {
             // The extra step moves the start to frame 2, so the first end of frame reached is
             // that of frame 3.
             f.h.step();
             f.runner->startRoutine(f.runner->waitsEndOfFrame());
             f.h.step(2);
         },
         {"r.end:3", "r.end:4"}},
        {"waitUntil holds at once: no suspension",
         [](Fixture& f) {
             flag = true;
             f.runner->startRoutine(f.runner->waitsUntil(&flag));
         },
         {"r.until:1"}},
        {"waitUntil resumes in the first frame the predicate holds",
         [](Fixture& f) {
             flag = false;
             f.runner->startRoutine(f.runner->waitsUntil(&flag));
             // These steps reach frame 4 with the predicate false; the flag changes between frames
             // and is first seen as true in frame 5.
             f.h.step(3);
             flag = true;
             f.h.step(2);
         },
         {"r.until:5"}},
        {"waitWhile resumes once the predicate fails",
         [](Fixture& f) {
             flag = true;
             f.runner->startRoutine(f.runner->waitsWhile(&flag));
             f.h.step(2);
             flag = false;
             f.h.step();
         },
         {"r.while:4"}},
        {"awaiting a routine runs it as a child and continues when it ends",
         [](Fixture& f) {
             // The child's 0.1 seconds are 6 steps, from frame 1 to frame 7. The parent must
             // continue in that same frame, without losing one to the hand-over.
             f.runner->startRoutine(f.runner->parentOfChild());
             f.h.step(8);
         },
         {"r.child:1", "r.child-done:7", "r.parent:7"}},
        {"awaiting a handle continues when that routine ends",
         [](Fixture& f) {
             RoutineHandle other = f.runner->startRoutine(f.runner->child(0.05f));
             f.runner->startRoutine(f.runner->waitsHandle(other));
             f.h.step(5);
         },
         {"r.child:1", "r.child-done:4", "r.handle:4"}},
        {"awaiting a stopped routine's handle continues at the stop",
         [](Fixture& f) {
             RoutineHandle other = f.runner->startRoutine(f.runner->child(10));
             f.runner->startRoutine(f.runner->waitsHandle(other));
             f.h.step(2);
             // No step follows, so the waiting routine has to continue inside this call, while the
             // frame count is still 3.
             f.runner->stopRoutine(other);
         },
         {"r.child:1", "r.handle:3"}},
        {"a routine that ends at once leaves nothing waiting",
         [](Fixture& f) {
             RoutineHandle h = f.runner->startRoutine(f.runner->immediate());
             f.runner->note(h.isRunning() ? "running" : "ended");
         },
         {"r.ran:1", "r.ended"}},
        {"a routine stopping all routines of its owner ends at its next wait",
         [](Fixture& f) {
             f.runner->startRoutine(f.runner->stopsItself());
             f.h.step(3);
         },
         {"r.a:1", "r.b:2"}},
        {"a routine deactivating its own object ends",
         [](Fixture& f) {
             f.runner->startRoutine(f.runner->deactivatesItsObject());
             f.h.step(2);
             // Activating the object again must not revive the routine, so two more frames pass
             // without "never" appearing.
             f.runner->gameObject().setActive(true);
             f.h.step(2);
         },
         {"r.onDisable", "r.onEnable"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.run(f);
        EXPECT_EQ(f.marks(), c.expected) << c.what;
    }
}

TEST(Routine, EndsWithItsOwnerAndReleasesItsFrame) {
    struct Case {
        const char* what;
        std::function<void(Fixture&, RoutineHandle&)> end;
    };
    const Case cases[] = {
        {"stopRoutine", [](Fixture& f, RoutineHandle& h) { f.runner->stopRoutine(h); }},
        {"stopAllRoutines", [](Fixture& f, RoutineHandle&) { f.runner->stopAllRoutines(); }},
        {"object deactivated", [](Fixture& f, RoutineHandle&) { f.runner->gameObject().setActive(false); }},
        {"parent deactivated",
         [](Fixture& f, RoutineHandle&) {
             // The runner's own active flag is left alone here; its routines must end because an
             // ancestor became inactive.
             GameObject& parent = f.h.engine().createObject("parent");
             f.runner->gameObject().setParent(&parent);
             parent.setActive(false);
         }},
        {"object destroyed",
         [](Fixture& f, RoutineHandle&) {
             // The destroy cases step once before the checks, whereas the stop and deactivation
             // cases are checked straight after the call.
             f.runner->gameObject().destroy();
             f.h.step();
         }},
        {"component destroyed",
         [](Fixture& f, RoutineHandle&) {
             f.runner->destroy();
             f.h.step();
         }},
    };
    for (const Case& c : cases) {
        Fixture f;
        bool released = false;
        RoutineHandle handle = f.runner->startRoutine(f.runner->guarded(&released));
        f.h.step(2);
        // Proves the routine was alive and suspended after two frames, so a release seen later
        // comes from the ending under test.
        ASSERT_FALSE(released) << c.what;
        c.end(f, handle);
        EXPECT_TRUE(released) << c.what;
        EXPECT_FALSE(handle.isRunning()) << c.what;
        EXPECT_EQ(f.h.engine().routines().runningCount(), 0) << c.what;
    }
}

TEST(Routine, DisablingTheBehaviourOnlyKeepsItsRoutinesRunning) {
    Fixture f;
    bool released = false;
    RoutineHandle handle = f.runner->startRoutine(f.runner->guarded(&released));
    // Unlike deactivating the object, disabling the behaviour leaves its routines alone, so the
    // handle must still be running three frames later.
    f.runner->setEnabled(false);
    f.h.step(3);
    EXPECT_TRUE(handle.isRunning());
    EXPECT_FALSE(released);
}

TEST(Routine, IsRefusedOnAnInactiveObject) {
    Fixture f;
    f.runner->gameObject().setActive(false);
    // Drops the onDisable entry left by the deactivation. The body would mark "begin" at once if
    // it ran, so an empty list shows that nothing of it was executed.
    f.journal.clear();
    RoutineHandle handle = f.runner->startRoutine(f.runner->waitsNextFrame());
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(f.marks().empty());
    EXPECT_TRUE(f.h.log().contains(LogLevel::Warning, "inactive"));
}

TEST(Routine, PendingDestructionStopsResumptionWithinTheFrame) {
    Fixture f;
    f.runner->startRoutine(f.runner->waitsNextFrame());
    // The routine is due right after this update, in the same frame. Destruction is already
    // requested by then, so "after" must not appear before onDisable and onDestroy.
    f.runner->onUpdate = [](Recorder& self) { self.gameObject().destroy(); };
    f.h.step();
    EXPECT_EQ(f.marks(), (Journal{"r.begin:1", "r.onDisable", "r.onDestroy"}));
}

TEST(Routine, APredicateMayStopItsOwnRoutine) {
    Fixture f;
    Runner* runner = f.runner;
    // A lambda coroutine keeps no captures, so everything comes in as a parameter.
    f.runner->startRoutine([](Runner& self) -> Routine {
        co_await self.waitUntilForTest([&self] {
            // Removes the very routine whose wait is being evaluated. Returning false keeps the
            // wait unfulfilled, so only the stop can end the routine.
            self.stopAllRoutines();
            return false;
        });
        self.mark("never");
    }(*runner));
    f.h.step(3);
    EXPECT_EQ(f.h.engine().routines().runningCount(), 0);
    EXPECT_TRUE(f.marks().empty());
}
