/*
 * Feeds JSON text through AnimatorControllerJson::read() and checks what comes out from three
 * sides: the fields of a good controller, a round trip through write(), and the messages for
 * malformed data. read() returns a value that is empty on failure and puts the reason in the error
 * string passed to it. The tests for good data therefore assert the result first and print that
 * string, since dereferencing an empty result would hide the cause.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using platform::anim::AnimatorControllerJson;

// The document lists "Up" second, gives its events out of time order and leaves out optional keys
// in places, so the checks cover name resolution, sorting and defaults as well as plain copying.
TEST(AnimatorControllerJson, ReadsAFullController) {
    std::string error;
    const auto controller = AnimatorControllerJson::read(nlohmann::json::parse(R"({
      "parameters": [{"name": "isGoingUp", "type": "bool", "default": true}, {"name": "n", "type": "int"}],
      "defaultState": "Up",
      "states": [{"name": "Idle"},
                 {"name": "Up", "clip": "Letter3D_Up", "length": 0.3, "speed": 2,
                  "events": [{"time": 0.3, "function": "b"}, {"time": 0.1, "function": "a", "argument": "x"}],
                  "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}]},
                             {"target": "Text", "property": "colour", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]}]}],
      "transitions": [{"from": "Up", "to": "Idle", "exitTime": 1}]
    })"), error);
    ASSERT_TRUE(controller) << error;
    // The state's name is resolved to its index in the states list: "Idle" is 0, "Up" is 1.
    EXPECT_EQ(controller->defaultState, 1u);
    // Defaults are kept as floats whatever the parameter's type, so a bool that is true reads as
    // 1.
    EXPECT_EQ(controller->parameters[0].defaultValue, 1.0f);
    const auto& up = controller->states[1];
    EXPECT_EQ(up.clip, "Letter3D_Up");
    // A state that names no clip uses its own name as the clip name.
    EXPECT_EQ(controller->states[0].clip, "Idle");
    ASSERT_EQ(up.events.size(), 2u);
    EXPECT_EQ(up.events[0].function, "a");  // sorted by time
    EXPECT_EQ(up.events[0].argument, "x");
    // After sorting, events[1] is "b" at 0.3, which has no argument. An absent argument must stay
    // distinct from an empty string.
    EXPECT_FALSE(up.events[1].argument.has_value());
    ASSERT_EQ(up.tracks.size(), 2u);
    EXPECT_EQ(up.tracks[1].target(), "Text");
    // A transition may have no conditions as long as it has an exit time; the table of bad data
    // below holds the case with neither.
    EXPECT_FALSE(controller->transitions[0].conditions.size());
    EXPECT_EQ(controller->transitions[0].exitTime, 1.0f);
}

// The data covers the four parameter types, events with and without an argument, tracks with and
// without a target, and a transition without "from", so a key that write() drops or renames shows
// up here.
TEST(AnimatorControllerJson, WrittenFormReadsBackTheSame) {
    std::string error;
    const auto first = AnimatorControllerJson::read(nlohmann::json::parse(R"({
      "parameters": [{"name": "up", "type": "bool", "default": true}, {"name": "n", "type": "int", "default": 3},
                     {"name": "f", "type": "float", "default": 0.5}, {"name": "t", "type": "trigger"}],
      "defaultState": "B",
      "states": [{"name": "A", "length": 1, "loop": true,
                  "events": [{"time": 0.5, "function": "changeFace", "argument": "default"}, {"time": 1, "function": "done"}],
                  "tracks": [{"target": "Face", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]},
                             {"property": "alpha", "keys": [{"time": 0, "value": 0.25}]}]},
                 {"name": "B", "clip": "Varnek_Idle", "length": 2, "speed": 0.5}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 0.75, "conditions": [{"parameter": "n", "mode": "notEqual", "threshold": 2}]},
                      {"to": "A", "conditions": [{"parameter": "t"}, {"parameter": "f", "mode": "less", "threshold": 1}]}]
    })"), error);
    ASSERT_TRUE(first) << error;
    const nlohmann::json written = AnimatorControllerJson::write(*first);
    const auto second = AnimatorControllerJson::read(written, error);
    ASSERT_TRUE(second) << error << "\n" << written.dump(2);
    // The two written forms are compared with each other and not with the source text, which
    // leaves out optional keys and so need not match what write() produces.
    EXPECT_EQ(AnimatorControllerJson::write(*second), written);
    EXPECT_EQ(second->defaultState, 1u);
    EXPECT_EQ(second->states[0].events[0].argument, "default");
    // A transition that starts from any state has no "from"; writing must not turn that into a
    // particular state.
    EXPECT_FALSE(second->transitions[1].from.has_value());
}

// Each row is malformed in one respect, and its message must say where in the document the fault
// lies, with indices counted from 0.
TEST(AnimatorControllerJson, BadDataNamesThePlace) {
    struct Case {
        const char* data;
        // Part of the expected message; it is searched for as a substring, so a row may leave out
        // the place in front, as the "greater" row does.
        const char* error;
    };
    const Case cases[] = {
        {R"([])", "controller: must be an object"},
        {R"({"parameters": [{"name": "a", "type": "colour"}]})", "parameters[0]: unknown type \"colour\""},
        {R"({"parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}]})",
         "parameters[1]: second parameter named \"a\""},
        {R"({"parameters": [{"name": "a", "type": "int", "default": true}]})", "parameters[0]: \"default\" does not fit"},
        {R"({"states": [{"name": "A", "length": -1}]})", "states[0]: \"length\" is negative"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "states[0]: \"length\" must be a number"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: second state named \"A\""},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "f"}]}]})",
         "states[0].events[0]: time 2.000000 lies outside the clip"},
        {R"({"states": [{"name": "A", "events": [{"time": 0}]}]})", "states[0].events[0]: missing \"function\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]}]})",
         "states[0].tracks[0].keys[0]: \"value\" must hold 3 numbers for position"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": []}]}]})",
         "states[0].tracks[0]: unknown property \"size\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0]: no state named \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "transitions[0]: needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "p"}]}]})",
         "transitions[0].conditions[0]: no parameter named \"p\""},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "t", "mode": "greater"}]}]})",
         "mode \"greater\" does not fit parameter \"t\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named \"B\""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AnimatorControllerJson::read(nlohmann::json::parse(c.data), error)) << c.data;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.data << "\n got: " << error;
    }
}

}  // namespace
