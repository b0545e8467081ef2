/*
 * Drives AnimatorStateMachine directly, without a scene: controllers come from JSON text, time is
 * passed in through advance(), and fired clip events are collected by a callback. The tests pin
 * down how one frame's time is spent, across events, loop ends and transitions, and how parameters
 * and play() change the state. Parameters are set before the advance() that should see them,
 * because transitions are taken there. Each machine is built afresh, so neither state time nor
 * parameters leak between cases.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorControllerJson.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::anim::AnimatorControllerJson;
using platform::anim::AnimatorStateMachine;
using platform::anim::ClipEvent;

// A failed parse is reported with EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that
// returns a value. The test then goes on with an empty controller instead of dereferencing an
// empty optional.
std::shared_ptr<const platform::anim::AnimatorController> controllerOf(const char* text) {
    std::string error;
    auto controller = AnimatorControllerJson::read(nlohmann::json::parse(text), error);
    EXPECT_TRUE(controller.has_value()) << error;
    return std::make_shared<const platform::anim::AnimatorController>(controller.value_or(platform::anim::AnimatorController{}));
}

// Runs the given frames and lists the events fired, as "function" or "function(argument)".
std::vector<std::string> run(AnimatorStateMachine& machine, const std::vector<float>& frames) {
    std::vector<std::string> fired;
    for (float dt : frames)
        machine.advance(dt, [&](const ClipEvent& e) {
            // The argument is optional, so an event without one is listed by its bare name:
            // "half", but "end(done)".
            fired.push_back(e.argument ? e.function + "(" + *e.argument + ")" : e.function);
        });
    return fired;
}

// LOOP is a placeholder, so this is not valid JSON until eventClip() fills it in. The events are
// listed out of time order on purpose, so that the expected order also proves the sorting.
const char* kEventClip = R"({
  "states": [{"name": "Pop", "length": 1, "loop": LOOP,
              "events": [{"time": 0.5, "function": "half"}, {"time": 0, "function": "start"},
                         {"time": 1, "function": "end", "argument": "done"}, {"time": 0.25, "function": "quarter"}]}]
})";

std::string eventClip(bool loop) {
    std::string text = kEventClip;
    // find() is case-sensitive and so skips the "loop" key; 4 is the length of the placeholder.
    text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
    return text;
}

// The same events must come out however the time is cut into frames: none skipped by a long frame,
// none repeated when a frame ends exactly on one.
TEST(AnimatorStateMachine, ClipEventsFireOnceEachInTimeOrder) {
    struct Case {
        const char* about;
        bool loop;
        std::vector<float> frames;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> once = {"start", "quarter", "half", "end(done)"};
    // In the first loop case 0.6 + 0.7 = 1.3, so the second frame fires the end at 1, then the new
    // round's events at 0 and 0.25. A frame of 2.3 covers two whole rounds and 0.3 of a third. The
    // clip's end event comes before the start event of the next round. Without looping, time
    // beyond the length adds nothing.
    const Case cases[] = {
        {"small frames", false, std::vector<float>(30, 0.05f), once},
        {"one frame spans the whole clip", false, {5.0f}, once},
        {"frames landing exactly on events", false, {0.25f, 0.25f, 0.5f, 0.5f}, once},
        {"a zero frame fires the start only", false, {0.0f}, {"start"}},
        {"a loop repeats every event", true, {0.6f, 0.7f},
         {"start", "quarter", "half", "end(done)", "start", "quarter"}},
        {"one frame spans two loops", true, {2.3f},
         {"start", "quarter", "half", "end(done)", "start", "quarter", "half", "end(done)", "start", "quarter"}},
    };
    for (const Case& c : cases) {
        AnimatorStateMachine machine(controllerOf(eventClip(c.loop).c_str()));
        EXPECT_EQ(run(machine, c.frames), c.expected) << c.about;
    }
}

TEST(AnimatorStateMachine, ClipEndLeadsToNextStateWithinOneFrame) {
    AnimatorStateMachine machine(controllerOf(R"({
      "states": [{"name": "Show", "length": 0.5, "events": [{"time": 0.5, "function": "shown"}]},
                 {"name": "Idle", "clip": "Varnek_Idle", "length": 1, "loop": true,
                  "events": [{"time": 0.2, "function": "idleTick"}]}],
      "transitions": [{"from": "Show", "to": "Idle", "exitTime": 1}]
    })"));
    // Show uses 0.5 of the 0.8 and the remaining 0.3 is spent in Idle, which passes its event at
    // 0.2. The event at the very end of Show must fire before the transition leaves it.
    EXPECT_EQ(run(machine, {0.8f}), (std::vector<std::string>{"shown", "idleTick"}));
    EXPECT_EQ(machine.currentStateName(), "Idle");
    EXPECT_EQ(machine.currentClipName(), "Varnek_Idle");
    EXPECT_NEAR(machine.stateTime(), 0.3f, 1e-5);
}

// Idle is listed first and has four ways out whose order matters. Score is left by exit time
// alone, while High and Fast have no way out. "level" starts at 2, which already meets the equals
// condition of the Fast transition.
const char* kParameterMachine = R"({
  "parameters": [{"name": "isPlaced", "type": "bool"}, {"name": "level", "type": "int", "default": 2},
                 {"name": "speed", "type": "float"}, {"name": "changeScore", "type": "trigger"}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Placed", "length": 1},
             {"name": "High", "length": 1}, {"name": "Fast", "length": 1}, {"name": "Score", "length": 0.5}],
  "transitions": [
    {"from": "Idle", "to": "Placed", "conditions": [{"parameter": "isPlaced", "mode": "if"}]},
    {"from": "Placed", "to": "Idle", "conditions": [{"parameter": "isPlaced", "mode": "ifNot"}]},
    {"from": "Idle", "to": "High", "conditions": [{"parameter": "level", "mode": "greater", "threshold": 3}]},
    {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.5},
                                                  {"parameter": "level", "mode": "equals", "threshold": 2}]},
    {"from": "Idle", "to": "Score", "conditions": [{"parameter": "changeScore"}]},
    {"from": "Score", "to": "Idle", "exitTime": 1}
  ]
})";

TEST(AnimatorStateMachine, ParametersDriveTransitions) {
    struct Case {
        const char* about;
        std::function<void(AnimatorStateMachine&)> set;
        const char* expected;
    };
    // "Fast" needs speed above 0.5 and level equal to 2: speed 0.6 with the default level passes,
    // and level 1 blocks it. In the last row both isPlaced and level 9 > 3 would fire, and Placed
    // wins because its transition is listed first.
    const Case cases[] = {
        {"nothing set stays", [](AnimatorStateMachine&) {}, "Idle"},
        {"bool true", [](AnimatorStateMachine& m) { m.setBool("isPlaced", true); }, "Placed"},
        {"int above threshold", [](AnimatorStateMachine& m) { m.setInteger("level", 4); }, "High"},
        {"int at threshold is not greater", [](AnimatorStateMachine& m) { m.setInteger("level", 3); }, "Idle"},
        {"all conditions must hold", [](AnimatorStateMachine& m) { m.setFloat("speed", 0.6f); }, "Fast"},
        {"one condition fails",
         [](AnimatorStateMachine& m) {
             m.setFloat("speed", 0.6f);
             m.setInteger("level", 1);
         },
         "Idle"},
        {"trigger", [](AnimatorStateMachine& m) { m.setTrigger("changeScore"); }, "Score"},
        {"trigger reset before the frame",
         [](AnimatorStateMachine& m) {
             m.setTrigger("changeScore");
             m.resetTrigger("changeScore");
         },
         "Idle"},
        {"earlier transition wins",
         [](AnimatorStateMachine& m) {
             m.setBool("isPlaced", true);
             m.setInteger("level", 9);
         },
         "Placed"},
    };
    for (const Case& c : cases) {
        AnimatorStateMachine machine(controllerOf(kParameterMachine));
        c.set(machine);
        // One short frame is enough, since a transition without an exit time does not wait for the
        // clip. It is also too short for Score, 0.5 long, to end and return to Idle.
        machine.advance(0.02f, nullptr);
        EXPECT_EQ(machine.currentStateName(), c.expected) << c.about;
    }
}

TEST(AnimatorStateMachine, TriggerIsConsumedByItsTransition) {
    AnimatorStateMachine machine(controllerOf(kParameterMachine));
    machine.setTrigger("changeScore");
    machine.advance(0.1f, nullptr);
    EXPECT_EQ(machine.currentStateName(), "Score");
    machine.advance(0.5f, nullptr);  // clip over: back to Idle, where the used trigger must not fire again
    // A further frame gives a trigger that was left set another chance to lead out of Idle into
    // Score.
    machine.advance(0.1f, nullptr);
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

// A setter returns false and changes nothing when the name is unknown or the parameter has another
// type: "level" is an int and "isPlaced" a bool. No conversion is attempted.
TEST(AnimatorStateMachine, ParameterOfWrongNameOrTypeIsRefused) {
    AnimatorStateMachine machine(controllerOf(kParameterMachine));
    EXPECT_FALSE(machine.setBool("missing", true));
    EXPECT_FALSE(machine.setBool("level", true));
    EXPECT_FALSE(machine.setTrigger("isPlaced"));
    EXPECT_EQ(machine.getInteger("level"), 2);  // untouched default
    EXPECT_FALSE(machine.getBool("isPlaced"));
}

// With an exit time on a looping state, conditions are not enough by themselves: the transition is
// only taken when a frame crosses the exit point, once in each round.
TEST(AnimatorStateMachine, LoopingStateLeavesOnlyAtItsExitFraction) {
    AnimatorStateMachine machine(controllerOf(R"({
      "parameters": [{"name": "stop", "type": "bool"}],
      "states": [{"name": "Spin", "length": 1, "loop": true}, {"name": "Rest", "length": 1,
                  "events": [{"time": 0, "function": "rested"}]}],
      "transitions": [{"from": "Spin", "to": "Rest", "exitTime": 1, "conditions": [{"parameter": "stop"}]}]
    })"));
    machine.advance(1.5f, nullptr);  // passes the end of the first loop while "stop" is unset
    machine.setBool("stop", true);
    // 1.5 + 0.4 = 1.9 lies within the second round, so Spin stays although "stop" is now set.
    std::vector<std::string> fired = run(machine, {0.4f});
    EXPECT_EQ(machine.currentStateName(), "Spin");
    EXPECT_TRUE(fired.empty());
    fired = run(machine, {0.2f});  // crosses the end of the second loop
    EXPECT_EQ(machine.currentStateName(), "Rest");
    EXPECT_EQ(fired, std::vector<std::string>{"rested"});
    // 1.9 + 0.2 = 2.1 passes the round's end at 2, and the 0.1 left over is spent in Rest.
    EXPECT_NEAR(machine.stateTime(), 0.1f, 1e-5);
}

// The transition has no "from" and its condition stays true, so it would also match while Angry is
// the current state. If it were taken again, the state time would go back to 0 in each frame.
TEST(AnimatorStateMachine, AnyStateTransitionDoesNotRestartItsTarget) {
    AnimatorStateMachine machine(controllerOf(R"({
      "parameters": [{"name": "Angry", "type": "bool"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Angry", "length": 2}],
      "transitions": [{"to": "Angry", "conditions": [{"parameter": "Angry"}]}]
    })"));
    machine.setBool("Angry", true);
    machine.advance(0.5f, nullptr);
    machine.advance(0.5f, nullptr);
    EXPECT_EQ(machine.currentStateName(), "Angry");
    EXPECT_NEAR(machine.stateTime(), 1.0f, 1e-5);  // entered in the first frame and never restarted
}

TEST(AnimatorStateMachine, PlayJumpsToStateAndReplaysItsEvents) {
    AnimatorStateMachine machine(controllerOf(R"({
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Letter3D_Down", "length": 0.4, "events": [{"time": 0, "function": "down"}]}]
    })"));
    // An unknown name is refused and the current state is kept.
    EXPECT_FALSE(machine.play("NoSuchState"));
    EXPECT_EQ(machine.currentStateName(), "Idle");
    ASSERT_TRUE(machine.play("Letter3D_Down"));
    EXPECT_EQ(machine.currentStateName(), "Letter3D_Down");
    EXPECT_EQ(run(machine, {0.1f}), std::vector<std::string>{"down"});
    // Playing the state that is already current restarts it: the event at 0 fires again and the
    // state time ends at 0.1, not 0.2.
    machine.play("Letter3D_Down");
    EXPECT_EQ(run(machine, {0.1f}), std::vector<std::string>{"down"});
    EXPECT_NEAR(machine.stateTime(), 0.1f, 1e-5);
}

// play() is called here from inside advance(), through the event callback, so the state changes
// while the events of the old one are still being worked through.
TEST(AnimatorStateMachine, PlayFromAnEventEndsTheFrameThere) {
    AnimatorStateMachine machine(controllerOf(R"({
      "states": [{"name": "A", "length": 1, "events": [{"time": 0.2, "function": "jump"},
                                                       {"time": 0.4, "function": "late"}]},
                 {"name": "B", "length": 1, "events": [{"time": 0, "function": "inB"}]}]
    })"));
    std::vector<std::string> fired;
    const auto sink = [&](const ClipEvent& e) {
        fired.push_back(e.function);
        if (e.function == "jump") machine.play("B");
    };
    // The frame is long enough for both events of A. The jump at 0.2 drops "late", and the 0.8
    // left of the frame is not spent in B, so "inB" waits for the next advance().
    machine.advance(1.0f, sink);
    EXPECT_EQ(fired, std::vector<std::string>{"jump"});
    machine.advance(0.1f, sink);
    EXPECT_EQ(fired, (std::vector<std::string>{"jump", "inB"}));
}

// "on" is true from the start, so A leads to B and B back to A without any time passing. advance()
// has to give up after some number of transitions, or the frame would never end.
TEST(AnimatorStateMachine, TransitionCycleIsCutOffWithAWarning) {
    AnimatorStateMachine machine(controllerOf(R"({
      "parameters": [{"name": "on", "type": "bool", "default": true}],
      "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "on"}]},
                      {"from": "B", "to": "A", "conditions": [{"parameter": "on"}]}]
    })"));
    // Must exist before advance() runs, so that the warning is captured.
    tests::LogCapture log;
    machine.advance(0.02f, nullptr);
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "transitions keep firing"));
}

// A default-constructed controller is valid input: time passes without effect, play() finds
// nothing, and the queries give an empty name and 0. controllerOf() relies on this after a failed
// parse.
TEST(AnimatorStateMachine, ControllerWithoutStatesIsHarmless) {
    AnimatorStateMachine machine(std::make_shared<const platform::anim::AnimatorController>());
    machine.advance(1.0f, nullptr);
    EXPECT_FALSE(machine.play("Any"));
    EXPECT_EQ(machine.currentStateName(), "");
    EXPECT_EQ(machine.clipTime(), 0);
}

}  // namespace
