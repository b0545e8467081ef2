/*
 * Tests the headless runner's argument parser over a table of command lines, then runs it three
 * times on one engine. Those runs share the engine, the options and the stop flag, so their order
 * matters: the second is judged by the frame count the first one left.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/sdl/HeadlessRunner.h"
#include "tests/support/LogCapture.h"

using platform::sdl::HeadlessRunner;

TEST(HeadlessRunner, ReadsItsArgumentsAndRefusesOthers) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        // Compared only for accepted rows, as is the scene; -1 is what stays when --frames is not
        // given.
        long long frames;
        std::string scene;
    };
    const Case cases[] = {
        {{}, true, -1, "Smoke"},
        {{"--frames", "120"}, true, 120, "Smoke"},
        {{"--scene", "InGame", "--frames", "0"}, true, 0, "InGame"},
        {{"--frames"}, false, -1, "Smoke"},
        {{"--frames", "-3"}, false, -1, "Smoke"},
        {{"--frames", "12x"}, false, -1, "Smoke"},
        {{"--fps", "0"}, false, -1, "Smoke"},
        {{"--verbose"}, false, -1, "Smoke"},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so a value set by the row before cannot pass for a default.
        HeadlessRunner::Options options;
        std::string error;
        EXPECT_EQ(HeadlessRunner::parseArguments(c.arguments, options, error), c.ok) << testing::PrintToString(c.arguments);
        if (c.ok) {
            EXPECT_EQ(options.frames, c.frames);
            EXPECT_EQ(options.scene, c.scene);
        } else {
            EXPECT_NE(error.find("usage"), std::string::npos);
        }
    }
}

TEST(HeadlessRunner, RunsTheSmokeSceneForTheFramesAskedAndStopsWhenTold) {
    tests::LogCapture log;
    platform::engine::Engine engine;
    HeadlessRunner::Options options;
    options.frames = 3;
    options.framesPerSecond = 1000;
    volatile std::sig_atomic_t stop = 0;
    EXPECT_EQ(HeadlessRunner::run(engine, options, stop), 0);
    EXPECT_EQ(engine.time().frameCount(), 3);
    EXPECT_EQ(engine.activeSceneName(), "Smoke");

    // With the flag up before the start, the run still succeeds but steps no frame, so the count
    // stays at 3.
    stop = 1;
    options.frames = -1;
    EXPECT_EQ(HeadlessRunner::run(engine, options, stop), 0);
    EXPECT_EQ(engine.time().frameCount(), 3);

    // The flag is still up here, so a scene that cannot be loaded must fail the run even when it
    // has been told to stop.
    options.scene = "NoSuchScene";
    EXPECT_EQ(HeadlessRunner::run(engine, options, stop), 1);
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Error, "NoSuchScene"));
}
