/*
 * Checks game time and random draws with both under the test's control. Each clock test builds a
 * SceneHarness whose argument is the real length of a frame in seconds, then advances it with step
 * and reads the clock. The random tests compare two generators with one seed, or queue the values
 * to be drawn.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::SceneHarness;

TEST(Clock, GameTimeScalesWhileRealTimeDoesNot) {
    SceneHarness h(0.1f);
    Clock& clock = h.time();
    EXPECT_EQ(clock.frameCount(), 0);
    h.step(2);
    EXPECT_NEAR(clock.time(), 0.2f, 1e-6);
    EXPECT_NEAR(clock.deltaTime(), 0.1f, 1e-6);
    clock.setTimeScale(0.5f);
    h.step();
    EXPECT_NEAR(clock.deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(clock.unscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(clock.time(), 0.25f, 1e-6);
    clock.setTimeScale(0);
    h.step(5);
    EXPECT_NEAR(clock.time(), 0.25f, 1e-6);
    // Real time counts all 8 frames, 8 x 0.1 = 0.8, paused ones included, while game time stops at
    // 0.2 + 0.05 = 0.25.
    EXPECT_NEAR(clock.realtimeSinceStartup(), 0.8f, 1e-5);
    EXPECT_EQ(clock.frameCount(), 8);
    clock.setTimeScale(-3);
    EXPECT_EQ(clock.timeScale(), 0);
}

TEST(Clock, ALongFrameCountsAtMostAThirdOfASecondOfGameTime) {
    SceneHarness h(2.0f);
    h.step();
    EXPECT_NEAR(h.time().deltaTime(), Clock::kMaximumDeltaTime, 1e-6);
    EXPECT_NEAR(h.time().unscaledDeltaTime(), 2.0f, 1e-6);
    EXPECT_NEAR(h.time().realtimeSinceStartup(), 2.0f, 1e-6);
}

TEST(Clock, CalendarFollowsTheSourceInUtcAndLocalTime) {
    SceneHarness h(0.5f);
    // Two half-second frames carry the last second of the year into the next; local time is then
    // 120 minutes ahead, at 02:00.
    h.clockSource().setUtcNow({2026, 12, 31, 23, 59, 59, 0});
    h.clockSource().setLocalOffsetMinutes(120);
    h.step(2);
    EXPECT_EQ(h.time().utcNow(), (DateTime{2027, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(h.time().now(), (DateTime{2027, 1, 1, 2, 0, 0, 0}));
}

namespace {
class FixedProbe : public Behaviour {
public:
    // Stays -1 until a fixed update runs, so the test also fails if none does.
    float seen = -1;
    void fixedUpdate() override { seen = time().deltaTime(); }
};
}  // namespace

TEST(Clock, DeltaTimeIsTheFixedStepDuringFixedUpdate) {
    SceneHarness h(0.1f);
    FixedProbe& probe = h.engine().createObject("p").addComponent<FixedProbe>();
    h.step(2);
    EXPECT_FLOAT_EQ(probe.seen, Clock::kFixedDeltaTime);
    EXPECT_NEAR(h.time().deltaTime(), 0.1f, 1e-6);
}

TEST(Random, SeededSequencesRepeatAndRangesKeepTheirBounds) {
    SeededRandom a(42);
    SeededRandom b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(3, 7);
        EXPECT_EQ(v, b.range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "hi is excluded";
        seen.insert(v);
        const float f = a.range(-1.0f, 1.0f);
        // Drawn only to keep b in step with a, or the next integers would differ.
        b.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty or reversed integer range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
    // The width of this range does not fit in an int, so computing hi - lo as int would overflow.
    const int wide = a.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    // a has drawn more than b since the loop; seeding both again lines them up.
    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

TEST(Random, ScriptedValuesComeFirstAndStayInRange) {
    tests::ScriptedRandom r;
    r.pushInt(49);
    // Beyond the range asked for below, so it comes out as 99, the highest value allowed.
    r.pushInt(150);
    r.pushFloat(0.25f);
    EXPECT_EQ(r.range(0, 100), 49);
    EXPECT_EQ(r.range(0, 100), 99);
    EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.25f);
    // Both queued integers are used up, so this draw must still respect the range.
    const int fallback = r.range(0, 10);
    EXPECT_GE(fallback, 0);
    EXPECT_LT(fallback, 10);
}

TEST(Random, TheEngineUsesTheSourceTestsGiveIt) {
    SceneHarness h;
    auto scripted = std::make_unique<tests::ScriptedRandom>();
    scripted->pushInt(3);
    // The engine takes ownership, so values are queued before the move.
    h.engine().setRandom(std::move(scripted));
    EXPECT_EQ(h.engine().random().range(0, 10), 3);
}
