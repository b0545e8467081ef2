/*
 * Runs the whole windowed app against scripted window events and checks what reached the engine.
 * EventScript is an engine system whose render step counts frames and pushes SDL events at chosen
 * ones; the app turns these into pause callbacks, a touch and the end of the run. PauseRecorder
 * writes its callbacks to a record declared outside the engine, so the test can read them after
 * teardown.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SeededRandom.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/SdlApp.h"
#include "tests/support/LogCapture.h"

namespace {

struct PauseRecord {
    std::vector<bool> pauses;
    int destroyed = 0;
};

class PauseRecorder : public platform::engine::Behaviour {
public:
    // Not owned. It must be set before the first callback and outlive the engine, because
    // onDestroy still writes through it.
    PauseRecord* record = nullptr;
    void onApplicationPause(bool paused) override { record->pauses.push_back(paused); }
    void onDestroy() override { ++record->destroyed; }
};

// Plays the window system's part: events pushed between frames, as a desktop would send them.
class EventScript : public platform::engine::FrameSystem {
public:
    void render(platform::engine::Engine& engine) override {
        // Counting before the checks makes the first rendered frame number 1.
        ++frame;
        if (frame == 2) {
            platform::engine::Screen::of(engine).setResolution(720, 1280, true);
            platform::engine::Screen::of(engine).setSleepTimeout(platform::engine::Screen::kNeverSleep);
            // Read straight after the request, so the sleep setting has to take effect within the
            // same call.
            screenSaverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
        }
        SDL_Event e{};
        if (frame == 3 || frame == 6) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = frame == 3 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&e);
        } else if (frame == 8) {
            // No button release follows, so the touch is still held when the run ends.
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 270;
            e.button.y = 480;
            SDL_PushEvent(&e);
        } else if (frame == 10) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    int frame = 0;
    // Starts as true so that the test fails if frame 2 is never reached.
    bool screenSaverOn = true;
};

// The windowed app on SDL's offscreen video driver, which needs no display.
TEST(SdlAppWindow, FocusPointerScreenRequestsAndClosingTheWindow) {
    // SDL picks its drivers from the environment when it starts, so both are set before the app
    // exists.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tests::LogCapture log;
    PauseRecord record;
    int frames = 0;
    bool touched = false;
    {
        platform::engine::Engine engine(std::make_unique<platform::engine::ManualTimeSource>(),
                                        std::make_unique<platform::engine::SeededRandom>(1));
        platform::engine::GameObject& keeper = engine.createObject("Keeper");
        engine.dontDestroyOnLoad(keeper);
        keeper.addComponent<PauseRecorder>().record = &record;
        // The engine takes ownership of the script; this reference is good only while the engine
        // lives, hence the reads inside the block.
        auto& script = static_cast<EventScript&>(engine.addSystem(std::make_unique<EventScript>()));

        platform::sdl::AppOptions options;
        // A ceiling that ends the run even if the quit event has no effect.
        options.frames = 100;
        volatile std::sig_atomic_t stop = 0;
        {
            platform::sdl::SdlApp app(engine, options);
            ASSERT_EQ(app.run("Smoke", stop), 0) << (log.lines().empty() ? "" : log.lines().back().text);
            // The press at x = 270 is scaled from a 540 wide window to the 1080 wide screen: 270 *
            // 1080 / 540 = 540.
            touched = platform::input::InputSystem::of(engine).touchCount() == 1 &&
                      platform::input::InputSystem::of(engine).getTouch().position.x == 540;
        }
        frames = script.frame;
        EXPECT_FALSE(script.screenSaverOn);  // the match keeps the screen awake
        // Still 1080: the 720 x 1280 request was logged but not applied.
        EXPECT_EQ(platform::engine::Screen::of(engine).width(), 1080);
    }
    platform::sdl::SdlApp::quit();
    EXPECT_EQ(frames, 10);  // the quit event ended the run, long before its 100 frames
    // Losing focus at frame 3 gives true and regaining it at frame 6 gives false; starting and
    // closing add no entry.
    EXPECT_EQ(record.pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(touched);   // the window's centre is the middle of the game's 1080 x 1920 screen
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_TRUE(log.contains("closed after 10 frames"));
    EXPECT_TRUE(log.contains("720 x 1280, full screen, asked for: the window keeps its size"));
}

}  // namespace
