/*
 * Runs LoadAndSaveGameData inside a small scene. Loading happens on the first step, which counts a
 * launch and sends one analytics event; saving and deleting are then requested by method name.
 */
#include <gtest/gtest.h>

#include "startup/LoadAndSaveGameData.h"
#include "tests/startup/SavedStateFixture.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {
namespace {

class LoadAndSaveGameDataTest : public SavedStateFixture {};

TEST_F(LoadAndSaveGameDataTest, LoadsWhenItsSceneStartsAndSavesOnRequest) {
    tests::SceneHarness h;
    LoadAndSaveGameData::registerType(h.registry());
    h.putScene("Splash", {{"objects", {{{"name", "Saver"}, {"components", {{{"type", "LoadAndSaveGameData"}}}}}}}});
    ASSERT_TRUE(h.loadScene("Splash"));
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), 0) << "nothing before the scene starts";

    h.step();
    EXPECT_EQ(GlobalVars::GameLaunchedNum(), 1);
    EXPECT_EQ(analytics.events.size(), 1u);

    auto* saver = h.find("Saver")->getComponent<LoadAndSaveGameData>();
    ASSERT_NE(saver, nullptr);
    saver->invoke("saveGameData", 0);
    // The scene is stepped before the store is read, so that the requested call has had its turn.
    h.step(2);
    EXPECT_EQ(preferences().getInt("savesMade"), 1);
    saver->invoke("deleteGameData", 0);
    h.step(2);
    // The version number is still stored, so the delete request removed nothing.
    EXPECT_EQ(preferences().getInt("GameDataVersionNum"), 9) << "deleting from the scene does nothing";
}

}  // namespace
}  // namespace tallowmir
