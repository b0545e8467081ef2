/*
 * Pins delayed calls by method name and the Event handler list. The Invoke tests start from a
 * fixture that registers Caller's methods and has already run one frame, so expected frame numbers
 * count from 1 at 1/60 s a frame. Caller notes the frame of each call, which makes timing part of
 * the comparison. The Event tests raise events directly and look at which handlers ran, including
 * when handlers remove, add or raise during a raise, or when their owner is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::SceneHarness;

namespace {

// Writes each call as name@frame, so an expected list fixes both the order and the exact frame.
class Caller : public Behaviour {
public:
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping@" + std::to_string(time().frameCount())); }
    void pong() { calls.push_back("pong@" + std::to_string(time().frameCount())); }
    // Schedules itself from inside its own call, which the invoke queue must allow while it is
    // working through that call.
    void pingAgain() {
        ping();
        invoke("pingAgain", 0.1f);
    }
    // Never ends by itself; it gives stopAllRoutines something real to stop.
    Routine forever() {
        for (;;) co_await nextFrame();
    }
};

struct InvokeFixture {
    SceneHarness h;
    Caller* caller = nullptr;
    InvokeFixture() {
        // invoke() finds methods by these strings. A name left out here is logged as an error and
        // nothing is scheduled.
        h.registry()
            .add<Caller>("Caller")
            .method("ping", &Caller::ping)
            .method("pong", &Caller::pong)
            .method("pingAgain", &Caller::pingAgain);
        caller = &h.engine().createObject("caller").addComponent<Caller>();
        h.step();  // frame 1, 1/60 s
    }
};

}  // namespace

TEST(Invoke, CallsByNameAfterGameSeconds) {
    InvokeFixture f;
    // 0.5 s is 30 frames, so from frame 1 the ping falls on frame 31. A delay of 0 does not call
    // at once but on the next frame, 2.
    f.caller->invoke("ping", 0.5f);
    f.caller->invoke("pong", 0);
    EXPECT_TRUE(f.caller->isInvoking("ping"));
    EXPECT_TRUE(f.caller->isInvoking());
    f.h.step(40);
    EXPECT_EQ(f.caller->calls, (std::vector<std::string>{"pong@2", "ping@31"}));
    EXPECT_FALSE(f.caller->isInvoking());
}

TEST(Invoke, CancelStopsOneNameOrAllAndStopAllRoutinesDoesNot) {
    InvokeFixture f;
    f.caller->startRoutine(f.caller->forever());
    f.caller->invoke("ping", 0.1f);
    f.caller->invoke("pong", 0.1f);
    // Stops the coroutine but must leave both pending invokes; only cancelInvoke removes those.
    // The remaining ping is due after 0.1 s, or 6 frames, on frame 7.
    f.caller->stopAllRoutines();
    f.caller->cancelInvoke("pong");
    EXPECT_TRUE(f.caller->isInvoking("ping"));
    EXPECT_FALSE(f.caller->isInvoking("pong"));
    f.h.step(10);
    EXPECT_EQ(f.caller->calls, (std::vector<std::string>{"ping@7"}));

    f.caller->invoke("ping", 0.1f);
    f.caller->invoke("pong", 0.1f);
    f.caller->cancelInvoke();
    f.h.step(10);
    EXPECT_EQ(f.caller->calls.size(), 1u);
}

TEST(Invoke, FiresWhileDisabledOrInactiveAndEndsWithTheBehaviour) {
    InvokeFixture f;
    f.caller->setEnabled(false);
    // 0.05 s is 3 frames, so the 4 steps that follow are enough for the call to come due.
    f.caller->invoke("ping", 0.05f);
    f.h.step(4);
    f.caller->setEnabled(true);
    f.caller->gameObject().setActive(false);
    f.caller->invoke("pong", 0.05f);
    f.h.step(4);
    EXPECT_EQ(f.caller->calls.size(), 2u);

    f.caller->gameObject().setActive(true);
    f.caller->invoke("ping", 0.05f);
    Ref<Caller> ref = f.caller;
    f.caller->gameObject().destroy();
    // Runs well past the time the last ping was due. Only the Ref is checked, because the caller
    // is gone and its list can no longer be read.
    f.h.step(10);
    EXPECT_FALSE(ref);
}

TEST(Invoke, ACallMayInvokeItsOwnNameAgain) {
    InvokeFixture f;
    f.caller->invoke("pingAgain", 0);
    // Each call books the next one 6 frames on: 2, 8, 14, 20. The steps end on frame 21, before
    // the fifth.
    f.h.step(20);
    EXPECT_EQ(f.caller->calls, (std::vector<std::string>{"ping@2", "ping@8", "ping@14", "ping@20"}));
}

TEST(Invoke, RepeatsUntilCancelled) {
    InvokeFixture f;
    f.caller->invokeRepeating("ping", 0.1f, 0.1f);
    // Ends on frame 26, after the call on 25 and before the next one on 31, so the cancel falls
    // between two calls.
    f.h.step(25);
    f.caller->cancelInvoke("ping");
    f.h.step(25);
    EXPECT_EQ(f.caller->calls, (std::vector<std::string>{"ping@7", "ping@13", "ping@19", "ping@25"}));
}

TEST(Invoke, UnknownNameIsLoggedAndNothingScheduled) {
    InvokeFixture f;
    f.caller->invoke("nothing", 0);
    EXPECT_FALSE(f.caller->isInvoking());
    EXPECT_TRUE(f.h.log().contains(LogLevel::Error, "no operation 'nothing'"));
}

TEST(Event, RaiseWithoutHandlersDoesNothingAndHandlersRunInOrder) {
    Event<int> event;
    event.raise(1);
    std::vector<int> seen;
    event.add([&](int v) { seen.push_back(v); });
    event.add([&](int v) { seen.push_back(v * 10); });
    event.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, HandlersChangedWhileRaisedAreSafe) {
    struct Case {
        const char* what;
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    // Handlers a, b, c; a changes the list while the event is raised.
    Event<> event;
    std::vector<std::string> seen;
    // Captured by reference: handler a reads the ids when the event is raised, by which time both
    // have been assigned.
    Event<>::Id idB = 0;
    Event<>::Id idA = 0;
    idA = event.add([&] {
        seen.push_back("a");
        // The handler goes on using its captures after removing itself, so the event must keep a
        // running handler alive until it returns.
        event.remove(idA);  // itself
        event.remove(idB);  // one still to come
        event.add([&] { seen.push_back("d"); });
        event.remove(9999);  // never added
    });
    idB = event.add([&] { seen.push_back("b"); });
    event.add([&] { seen.push_back("c"); });
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"})) << "a removed one is skipped, an added one waits";
    seen.clear();
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "d"}));
}

TEST(Event, NestedRaiseAndHandlersOwnedByDestroyedObjects) {
    SceneHarness h;
    GameObject& owner = h.engine().createObject("owner");
    Event<int> event;
    std::vector<int> seen;
    event.add(owner, [&](int v) {
        seen.push_back(v);
        // Raises again from inside the handler, 1 to 2 to 3, and stops at 3 so that the nesting
        // ends.
        if (v < 3) event.raise(v + 1);
    });
    event.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    owner.destroy();
    h.step();
    // The owner is gone, so its handler is not called, and after this raise the event no longer
    // holds it.
    event.raise(1);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(event.empty());

    GameObject& other = h.engine().createObject("other");
    event.add(other, [&](int) { seen.push_back(0); });
    event.remove(other);
    event.raise(5);
    EXPECT_EQ(seen.size(), 3u);
}
