/*
 * Feeds hand-made SDL events to a pointer translator and checks the touch that the game's input
 * then reports, frame by frame. Small builders fill in the events, and the fixture's play() sends
 * each frame's events, steps the engine once and compares phase and position. The view has to be
 * set before anything is played, because it decides how window points map to game points. Press
 * state lives in the translator and the input system, so it carries over from one play() to the
 * next within a test. A last test checks the viewport arithmetic by itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/sdl/PointerTranslator.h"
#include "tests/support/SceneHarness.h"

namespace {

using platform::input::TouchPhase;
using platform::sdl::PointerTranslator;
using platform::sdl::Viewport;

// A which of 0 stands for a real mouse here; SDL_TOUCH_MOUSEID marks the mouse events SDL makes up
// from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels like
// the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// One frame's events, and the touch the game reads in that frame.
struct Frame {
    std::vector<SDL_Event> events;
    std::optional<TouchPhase> phase;  // none: no touch this frame
    float x = 0;
    float y = 0;
};

class PointerTranslatorTest : public testing::Test {
protected:
    // All of a frame's events go in before the single step, so several events can fall into one
    // frame as they do in a real loop. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void play(const std::vector<Frame>& frames, const char* about) {
        for (size_t i = 0; i < frames.size(); ++i) {
            for (const SDL_Event& e : frames[i].events) translator.handle(e, input().pointer());
            harness.step();
            const auto& touch = input().touch();
            // Both must be there or both missing, which makes reading the expected phase below
            // valid; it has to stop here otherwise.
            ASSERT_EQ(touch.has_value(), frames[i].phase.has_value()) << about << ", frame " << i;
            if (!touch) continue;
            EXPECT_EQ(touch->phase, *frames[i].phase) << about << ", frame " << i;
            EXPECT_FLOAT_EQ(touch->position.x, frames[i].x) << about << ", frame " << i;
            EXPECT_FLOAT_EQ(touch->position.y, frames[i].y) << about << ", frame " << i;
        }
    }

    platform::input::InputSystem& input() { return platform::input::InputSystem::of(harness.engine()); }

    tests::SceneHarness harness;
    PointerTranslator translator;
};

// A 540 x 960 window showing the screen whole: y flips, (0, 0) is the lower left.
TEST_F(PointerTranslatorTest, MouseBecomesTheTouchPhasesTheGameReads) {
    translator.setView(Viewport::fit(540, 960), 1, {540, 960});
    // y is 960 - 900 = 60 at the press. The two moves of the second frame become one Moved at the
    // later point, (130, 960 - 870 = 90), and a frame without events while pressed is Stationary.
    play({{{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 900)}, TouchPhase::Began, 100, 60},
          {{mouseMotion(120, 880), mouseMotion(130, 870)}, TouchPhase::Moved, 130, 90},
          {{}, TouchPhase::Stationary, 130, 90},
          {{mouseButton(SDL_MOUSEBUTTONUP, 130, 870)}, TouchPhase::Ended, 130, 90},
          {{}, std::nullopt}},
         "press, drag, hold, release");
    // Press and release arrive in the same frame, but a touch has one phase a frame, so Ended is
    // held over to the next.
    play({{{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)}, TouchPhase::Began, 10, 950},
          {{}, TouchPhase::Ended, 10, 950},
          {{}, std::nullopt}},
         "a click between two frames is not lost");
    play({{{mouseMotion(50, 50), mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)}, std::nullopt}},
         "moving without a press and the right button are no touch");
}

TEST_F(PointerTranslatorTest, MouseEventsMadeUpFromTouchesAreNotCountedTwice) {
    translator.setView(Viewport::fit(540, 960), 1, {540, 960});
    // Finger 7 at (0.25, 0.75) is at 0.25 * 540 = 135 across and 0.75 * 960 = 720 down, which is
    // 960 - 720 = 240 from the bottom. Finger 8 neither moves the touch nor ends it when lifted.
    play({{{finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
           TouchPhase::Began, 270, 480},
          {{finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)}, TouchPhase::Stationary, 270, 480},
          {{finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f)}, TouchPhase::Moved, 135, 240},
          {{finger(SDL_FINGERUP, 8, 0.2f, 0.2f)}, TouchPhase::Stationary, 135, 240},
          {{finger(SDL_FINGERUP, 7, 0.25f, 0.75f), mouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
           TouchPhase::Ended, 135, 240},
          {{}, std::nullopt}},
         "the first finger is the touch; a second one and the made-up mouse are ignored");
}

TEST_F(PointerTranslatorTest, LosingFocusCancelsThePress) {
    translator.setView(Viewport::fit(540, 960), 1, {540, 960});
    // The cancel keeps the last position, and the release that comes afterwards must not produce a
    // second end.
    play({{{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)}, TouchPhase::Began, 100, 860},
          {{focusLost()}, TouchPhase::Cancelled, 100, 860},
          {{mouseButton(SDL_MOUSEBUTTONUP, 100, 100)}, std::nullopt}},
         "focus lost mid-press");
}

TEST_F(PointerTranslatorTest, PointsAreMeasuredInsideTheCentredScreen) {
    // A wide window: the 9:16 screen is 540 x 960 with 230-pixel bars left and right; on a display of two
    // drawing pixels a point, the window is half as many points.
    const Viewport view = Viewport::fit(1000, 960);
    // The screen is 960 * 9 / 16 = 540 wide, which leaves (1000 - 540) / 2 = 230 on each side.
    EXPECT_EQ(view.x, 230);
    EXPECT_EQ(view.width, 540);
    translator.setView(view, 2, {540, 960});
    // Mouse points are doubled to drawing pixels before the bar is taken off: 115 * 2 - 230 = 0
    // and 385 * 2 - 230 = 540.
    play({{{mouseButton(SDL_MOUSEBUTTONDOWN, 115, 0)}, TouchPhase::Began, 0, 960},
          {{mouseMotion(385, 480)}, TouchPhase::Moved, 540, 0},
          {{mouseButton(SDL_MOUSEBUTTONUP, 385, 480)}, TouchPhase::Ended, 540, 0}},
         "corners of the screen in a letterboxed high-density window");
}

TEST_F(PointerTranslatorTest, TheGameScreenIsShownScaled) {
    // The game's 1080 x 1920 screen in a 540 x 960 window: a window pixel is two of the game's.
    translator.setView(Viewport::fit(540, 960), 1, {1080, 1920});
    // Window (100, 900) is 60 above the bottom, so the game sees (200, 120). The finger that lands
    // during the mouse press does not take the touch over.
    play({{{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 900)}, TouchPhase::Began, 200, 120},
          {{finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouseMotion(270, 480)}, TouchPhase::Moved, 540, 960},
          {{mouseButton(SDL_MOUSEBUTTONUP, 270, 480)}, TouchPhase::Ended, 540, 960}},
         "mouse in a half-size window");
    // A quarter of the way down is 480 of 1920 game units, so y is 1920 - 480 = 1440.
    play({{{finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f)}, TouchPhase::Began, 270, 1440}}, "touch in a half-size window");
}

TEST(Viewport, KeepsTheNineBySixteenScreenCentred) {
    struct Case {
        int windowWidth, windowHeight;
        int x, y, width, height;
    };
    // The larger side gives way: 1080 x 960 keeps its height and gets (1080 - 540) / 2 = 270 at
    // the left, while 540 x 1200 keeps its width and gets (1200 - 960) / 2 = 120 above.
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},
        {1080, 960, 270, 0, 540, 960},   // wider: bars left and right
        {540, 1200, 0, 120, 540, 960},   // taller: bars above and below
        {0, 0, 0, 0, 1, 1},              // a window of nothing still gives a screen to divide by
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.windowWidth, c.windowHeight);
        EXPECT_EQ(v.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(v.height, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
