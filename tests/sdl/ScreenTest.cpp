/*
 * Checks the screen settings held for an engine: size, safe area, resolution and sleep requests,
 * and the frame rate cap. Each test builds its own engine and takes its Screen from it, so nothing
 * carries over between tests. A recording display turns the requests it receives into strings,
 * which lets one comparison cover their values, their order and the absence of a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::engine::Screen;

class RecordingDisplay : public Screen::Display {
public:
    std::vector<std::string> calls;
    void resolutionRequested(int width, int height, bool fullScreen) override {
        calls.push_back(std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full" : ""));
    }
    void sleepTimeoutChanged(int timeout) override { calls.push_back("sleep " + std::to_string(timeout)); }
};

TEST(Screen, SafeAreaIsTheWholeScreenUnlessTheAppSaysOtherwise) {
    platform::engine::Engine engine;
    Screen& screen = Screen::of(engine);
    // Two lookups must give the same object, or a setting made through one would be lost to the
    // other.
    EXPECT_EQ(&Screen::of(engine), &screen);
    screen.setSize(540, 960);
    EXPECT_EQ(screen.safeArea(), (Screen::Area{0, 0, 540, 960}));
    EXPECT_EQ(screen.orientation(), Screen::Orientation::Portrait);
    screen.setSafeArea({0, 0, 540, 900});
    EXPECT_EQ(screen.safeArea(), (Screen::Area{0, 0, 540, 900}));
    screen.setSize(0, 960);  // a window of nothing keeps the last size
    EXPECT_EQ(screen.width(), 540);
}

TEST(Screen, RequestsGoToTheDisplayOrAreRememberedWithoutOne) {
    tests::LogCapture log;
    platform::engine::Engine engine;
    Screen& screen = Screen::of(engine);
    screen.setResolution(1080, 2340, true);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 2340);
    screen.setSleepTimeout(Screen::kNeverSleep);
    EXPECT_EQ(screen.sleepTimeout(), Screen::kNeverSleep);

    RecordingDisplay display;
    screen.setDisplay(&display);
    screen.setResolution(720, 1280, false);
    screen.setResolution(0, 1280, false);
    screen.setSleepTimeout(Screen::kSystemSetting);
    // The 0 x 1280 request never reaches the display, and the 1080 x 2340 one made before it was
    // attached is not replayed.
    EXPECT_EQ(display.calls, (std::vector<std::string>{"720x1280", "sleep -2"}));
    EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "0 x 1280"));
    // The display is destroyed before the engine, so it is detached first to leave no dangling
    // pointer.
    screen.setDisplay(nullptr);
}

TEST(Screen, FrameRateCapFallsBackToTheDefault) {
    platform::engine::Engine engine;
    Screen& screen = Screen::of(engine);
    EXPECT_EQ(screen.targetFrameRate(), 60);
    screen.setTargetFrameRate(30);
    EXPECT_EQ(screen.targetFrameRate(), 30);
    screen.setTargetFrameRate(0);
    EXPECT_EQ(screen.targetFrameRate(), 60);
}

}  // namespace
