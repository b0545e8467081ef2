/*
 * Covers two controllers that act when their scene loads. One copies the stored quality, frame cap
 * and resolution from GlobalVars to the engine's graphics and screen settings. The other registers
 * the notification channel and stays alive when the scene changes. The stored settings have to be
 * in place before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "frontend/LocalNotificationsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GraphicsQuality.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Screen.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::GraphicsQuality;
using platform::engine::LocalNotifications;
using platform::engine::Screen;

TEST(QualitySettingsController, AppliesTheStoredSettingsAtStart) {
    struct Case {
        QualitySettingsModes quality;
        bool capped;
        ScreenResolution recorded;
        int textureLimit, frameRate, width, height;
    };
    // A better quality means a lower texture limit: Low 3, Medium 2, High 1, Ultra 0. The
    // out-of-range value 9 ends up with 0, like Ultra. The frame rate is 30 when capped and 60
    // otherwise, whatever the quality.
    const Case cases[] = {
        {QualitySettingsModes::Medium, true, {1080.0f, 2340.0f}, 2, 30, 1080, 2340},
        {QualitySettingsModes::Low, false, {720.9f, 1280.4f}, 3, 60, 720, 1280},  // truncated
        {QualitySettingsModes::High, false, {1080, 1920}, 1, 60, 1080, 1920},
        {QualitySettingsModes::Ultra, false, {1080, 1920}, 0, 60, 1080, 1920},
        {static_cast<QualitySettingsModes>(9), false, {1080, 1920}, 0, 60, 1080, 1920},
        {QualitySettingsModes::Medium, false, {0, 0}, 2, 60, 800, 600},  // nothing recorded: the size stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        // Built before the GlobalVars assignments below, because its constructor resets the
        // process-wide state and would wipe them.
        FrontendScene s;
        // A starting size that no case records, so an applied resolution is visible and the 0 x 0
        // case can show that the size was left alone.
        Screen::of(s.engine()).setSize(800, 600);
        GlobalVars::qualitySettings = c.quality;
        GlobalVars::isFPScappedTo30 = c.capped;
        GlobalVars::defaultResolution = c.recorded;
        ASSERT_TRUE(s.loadObjects(json::array({object("Settings", json::array({component("QualitySettingsController")}))})));
        s.step();
        EXPECT_EQ(GraphicsQuality::of(s.engine()).globalTextureLimit(), c.textureLimit);
        // Anti-aliasing is 4 at each quality level, including the out-of-range one.
        EXPECT_EQ(GraphicsQuality::of(s.engine()).antiAliasing(), 4);
        EXPECT_EQ(Screen::of(s.engine()).targetFrameRate(), c.frameRate);
        EXPECT_EQ(Screen::of(s.engine()).width(), c.width);
        EXPECT_EQ(Screen::of(s.engine()).height(), c.height);
    }
}

TEST(LocalNotificationsController, RegistersTheChannelAndLivesForTheRun) {
    FrontendScene s;
    s.harness().putScene("Next", {{"objects", json::array({object("Nothing")})}});
    ASSERT_TRUE(s.loadObjects(json::array({object("Notifications", json::array({component("LocalNotificationsController")}))})));
    // Read without stepping a frame, since other code may post as soon as the scene has loaded.
    const LocalNotifications::Channel* channel = LocalNotifications::of(s.engine()).channel("tallowmir_notifications");
    ASSERT_NE(channel, nullptr) << "registered at creation";
    EXPECT_EQ(channel->name, "Tallowmir Notifications");
    EXPECT_EQ(channel->description, "Events happening in Tallowmir");
    EXPECT_EQ(channel->importance, LocalNotifications::Importance::High);
    EXPECT_TRUE(s.harness().log().contains("tallowmir_notifications"));
    s.engine().loadScene("Next");
    s.step();
    ASSERT_TRUE(LocalNotificationsController::instance);
    // "Next" holds only the object "Nothing", so finding "Notifications" here means the
    // controller's object outlived its scene.
    EXPECT_EQ(LocalNotificationsController::instance->gameObject().name(), "Notifications");

    EXPECT_TRUE(LocalNotifications::of(s.engine()).post({LocalNotificationsController::channelId, "Gift", "A gift waits"}));
    EXPECT_FALSE(LocalNotifications::of(s.engine()).post({"other", "Gift", "A gift waits"})) << "unknown channel";
    // One of the two posts counts: the one on the unregistered channel was refused and left no
    // record.
    EXPECT_EQ(LocalNotifications::of(s.engine()).posted().size(), 1u);
}

}  // namespace
}  // namespace tallowmir
