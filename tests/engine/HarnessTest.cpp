/*
 * Checks the test harness itself, then uses it on a real scene. Stepping by seconds and stepping
 * until a condition holds are both measured by the frame counter, and the smoke scene is loaded
 * from the asset folder to see that its components run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Heartbeat.h"
#include "platform/engine/Spinner.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::SceneHarness;

TEST(SceneHarness, StepsSecondsOfGameTime) {
    struct Case {
        float timeScale;
        float seconds;
        int frames;
    };
    // A frame lasts 1/60 s, so at half speed one game second takes 120 frames. At scale 0 game
    // time stands still, and the step still ends after 60 frames. 0.01 s is less than one frame
    // but still runs one.
    const Case cases[] = {{1, 1, 60}, {0.5f, 1, 120}, {0, 1, 60}, {1, 0.01f, 1}};
    for (const Case& c : cases) {
        SceneHarness h;
        h.time().setTimeScale(c.timeScale);
        h.stepSeconds(c.seconds);
        EXPECT_EQ(h.time().frameCount(), c.frames) << c.timeScale << " " << c.seconds;
    }
}

TEST(SceneHarness, StepsUntilAConditionOrGivesUp) {
    SceneHarness h;
    EXPECT_TRUE(h.stepUntil([&] { return h.time().frameCount() == 5; }));
    EXPECT_EQ(h.time().frameCount(), 5);
    EXPECT_TRUE(h.stepUntil([] { return true; }));
    EXPECT_EQ(h.time().frameCount(), 5) << "no frame when it already holds";
    // The limit counts frames from this call, so the counter goes from 5 to 15.
    EXPECT_FALSE(h.stepUntil([] { return false; }, 10));
    EXPECT_EQ(h.time().frameCount(), 15);
}

TEST(SmokeScene, LoadsFromTheShippedAssetsAndKeepsBeating) {
    SceneHarness h;
    h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
    ASSERT_TRUE(h.loadScene("Smoke"));
    GameObject* marker = h.find("Smoke/Turntable/Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(h.component<Spinner>("Smoke/Turntable/Marker"), marker->getComponent<Spinner>());
    EXPECT_NE(h.component<Spinner>("Smoke/Turntable/Marker"), nullptr);
    EXPECT_EQ(h.component<Heartbeat>("Smoke/Nowhere"), nullptr);
    const Vector3 before = marker->transform().position();
    h.stepSeconds(5.1f);
    EXPECT_EQ(h.find("Smoke")->getComponent<Heartbeat>()->beats, 1);
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "smoke scene alive"));
    EXPECT_GT(Vector3::distance(before, marker->transform().position()), 1) << "the turntable turns";
}
