/*
 * Parses argument lists and compares the filled options, or the refusal, with what each list
 * should give. Refused lists are checked only for an error text that contains "usage", since the
 * options then hold nothing the tests rely on. Further tests cover the scene, folder and size
 * values and the practice switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/AppOptions.h"

namespace {

using platform::sdl::AppOptions;

TEST(AppOptions, ReadsTheCommandLineAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        long long frames = -1;
        std::string screenshot = "";
        int botLevel = -1;  // -1: not given
        int timer = -1;
    };
    // The rows mark the edges of the ranges: bot level 4 passes while 5 and -1 fail, and timer 0
    // and 3 pass while 4 fails. Trailing text as in "2x", a missing value and an unknown switch
    // are refused too. An explicit frame count wins over the single frame that a screenshot
    // implies.
    const Case cases[] = {
        {{}, true},
        {{"--frames", "120"}, true, 120},
        {{"--bot-level", "4", "--timer", "0"}, true, -1, "", 4, 0},
        {{"--screenshot", "out.png"}, true, 1, "out.png"},  // one frame unless told
        {{"--screenshot", "out.png", "--frames", "300"}, true, 300, "out.png"},
        {{"--bot-level", "5"}, false},
        {{"--bot-level", "-1"}, false},
        {{"--timer", "4"}, false},
        {{"--timer", "2x"}, false},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--scene", ""}, false},
        {{"--size", "100x100"}, false},
        {{"--verbose"}, false},
        {{"--practice", "--timer", "3"}, true, -1, "", -1, 3},  // a switch without a value
        {{"--services", "http://127.0.0.1:8765"}, true, -1, "", -1, -1},
        {{"--services", "file:///etc/passwd"}, false, -1, "", -1, -1},
        {{"--services"}, false, -1, "", -1, -1},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so that a value set by one list cannot show up in the next.
        AppOptions options;
        std::string error;
        const std::string shown = testing::PrintToString(c.arguments);
        ASSERT_EQ(AppOptions::parse(c.arguments, options, error), c.ok) << shown;
        if (!c.ok) {
            EXPECT_NE(error.find("usage"), std::string::npos) << shown;
            continue;
        }
        EXPECT_EQ(options.frames, c.frames) << shown;
        EXPECT_EQ(options.screenshot.string(), c.screenshot) << shown;
        // -1 stands for an absent value and is outside the accepted range, so a given 0 stays
        // distinct from an option left out.
        EXPECT_EQ(options.botLevel.value_or(-1), c.botLevel) << shown;
        EXPECT_EQ(options.timer.value_or(-1), c.timer) << shown;
    }
}

TEST(AppOptions, SceneDataFolderAndSize) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::parse({"--scene", "Smoke", "--data-dir", "/tmp/x", "--size", "720x1280"}, options, error));
    EXPECT_EQ(options.scene.value_or(""), "Smoke");
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    // No screenshot path was given, so none is to be taken.
    EXPECT_FALSE(options.takesScreenshot());
}

}  // namespace

namespace {

TEST(AppOptions, PracticeIsADeveloperSwitch) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::parse({"--bot-level", "3"}, options, error));
    EXPECT_FALSE(options.practice);
    // The same options object is parsed into again. The switch was still off after the first call,
    // so it is this list that turns it on, and the bot level is read the same with or without it.
    ASSERT_TRUE(AppOptions::parse({"--practice", "--bot-level", "3"}, options, error));
    EXPECT_TRUE(options.practice);
    EXPECT_EQ(options.botLevel.value_or(-1), 3);
}

}  // namespace
