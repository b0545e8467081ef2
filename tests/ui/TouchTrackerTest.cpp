/*
 * Feeds pointer reports into a PointerSource and checks the touch that a TouchTracker shows after
 * each step. Reports may arrive in any number between frames; step takes them in together with the
 * current time, and touch then holds one phase, position and movement for that frame. The first
 * test turns whole sequences into strings with one letter per frame, and the second follows the
 * positions and times of a single touch.
 */
#include "platform/input/TouchTracker.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::input::PointerSource;
using platform::input::Touch;
using platform::input::TouchPhase;
using platform::input::TouchTracker;
using platform::engine::Vector2;

// Seconds between two steps.
constexpr double kFrame = 0.02;

// A dash stands for no touch, so the strings also show when a touch is gone.
std::string phaseName(const std::optional<Touch>& touch) {
    if (!touch) return "-";
    switch (touch->phase) {
        case TouchPhase::Began: return "B";
        case TouchPhase::Moved: return "M";
        case TouchPhase::Stationary: return "S";
        case TouchPhase::Ended: return "E";
        case TouchPhase::Cancelled: return "C";
    }
    return "?";
}

// Each frame first feeds what the platform reported since the last frame, then steps the tracker.
using Feed = std::function<void(PointerSource&)>;

// The source and the tracker are new for each call, so no touch carries over between rows.
std::string phasesOver(const std::vector<Feed>& frames) {
    PointerSource source;
    TouchTracker tracker;
    std::string phases;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // An empty function is a frame without reports; calling it would throw.
        if (frames[i]) frames[i](source);
        tracker.step(source, i * kFrame);
        phases += phaseName(tracker.touch());
    }
    return phases;
}

TEST(TouchTracker, ShowsOnePhasePerFrame) {
    const Feed none;
    const Feed press = [](PointerSource& s) { s.press({100, 100}); };
    // Adds to the current x, so repeated moves never land on the same place: 100, 210, 320.
    const Feed move = [](PointerSource& s) { s.moveTo({110 + s.position().x, 100}); };
    const Feed release = [](PointerSource& s) { s.release(); };
    const Feed cancel = [](PointerSource& s) { s.cancel(); };
    const Feed tapBetweenFrames = [](PointerSource& s) {
        s.press({5, 5});
        s.release({5, 5});
    };
    const Feed releaseAndPressAgain = [](PointerSource& s) {
        s.release();
        s.press({300, 300});
    };
    const Feed moveWithoutPress = [](PointerSource& s) { s.moveTo({1, 1}); };

    struct Case {
        std::vector<Feed> frames;
        std::string phases;
        const char* about;
    };
    // In the row BEBE the second frame receives a release and a new press but shows just the end.
    // The waiting press begins in the third frame, although nothing is reported there, and its
    // release ends it in the fourth. In the same way a press and release within one frame are
    // spread over two, so code that looks once per frame misses neither.
    const Case cases[] = {
        {{press, none, none, release, none}, "BSSE-", "hold still"},
        {{press, move, move, none, release}, "BMMSE", "drag then rest"},
        {{press, move, cancel, none}, "BMC-", "cancelled touch"},
        {{tapBetweenFrames, none, none}, "BE-", "a tap shorter than a frame still begins and ends"},
        {{press, releaseAndPressAgain, none, release}, "BEBE", "a second touch waits until the first ended"},
        {{moveWithoutPress, none}, "--", "hover is no touch"},
        {{press, release, release}, "BE-", "a second release changes nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(phasesOver(c.frames), c.phases) << c.about;
}

TEST(TouchTracker, DeltaIsMovementSinceLastFrameAndTimeSinceLastChange) {
    PointerSource source;
    TouchTracker tracker;
    source.press({100, 200});
    tracker.step(source, 1.0);
    EXPECT_EQ(tracker.touch()->deltaPosition, Vector2(0, 0));
    // A new touch has no earlier change to measure from, so its time is 0 and not the clock's 1.0.
    EXPECT_FLOAT_EQ(tracker.touch()->deltaTime, 0);

    // Two reports between frames add up to one movement.
    source.moveTo({120, 200});
    source.moveTo({130, 210});
    tracker.step(source, 1.02);
    EXPECT_EQ(tracker.touch()->phase, TouchPhase::Moved);
    EXPECT_EQ(tracker.touch()->position, Vector2(130, 210));
    // Measured from the position at the last step, (100, 200), not from the report in between.
    EXPECT_EQ(tracker.touch()->deltaPosition, Vector2(30, 10));
    EXPECT_NEAR(tracker.touch()->deltaTime, 0.02, 1e-6);

    // Resting frames do not move it, and the next movement counts the time since the last change.
    tracker.step(source, 1.04);
    tracker.step(source, 1.06);
    EXPECT_EQ(tracker.touch()->phase, TouchPhase::Stationary);
    EXPECT_EQ(tracker.touch()->deltaPosition, Vector2(0, 0));
    source.moveTo({140, 210});
    tracker.step(source, 1.08);
    EXPECT_EQ(tracker.touch()->deltaPosition, Vector2(10, 0));
    // The last change was seen at 1.02, so 1.08 gives 0.06, three frames and not one.
    EXPECT_NEAR(tracker.touch()->deltaTime, 0.06, 1e-6);

    // The release carries a position of its own. The touch still moves by the last 10 units, but
    // the phase is Ended, not Moved.
    source.release({150, 210});
    tracker.step(source, 1.10);
    EXPECT_EQ(tracker.touch()->phase, TouchPhase::Ended);
    EXPECT_EQ(tracker.touch()->position, Vector2(150, 210));
    EXPECT_EQ(tracker.touch()->deltaPosition, Vector2(10, 0));
    // An ended touch is shown for one frame and is gone at the next step.
    tracker.step(source, 1.12);
    EXPECT_EQ(tracker.touchCount(), 0);
}

}  // namespace
