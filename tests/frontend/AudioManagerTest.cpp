/*
 * Drives AudioManager through its static calls inside a loaded scene and reads the outcome from
 * the recording backend, which keeps the clips that were played and stopped. A cue name is looked
 * up in the service's sound list, and GlobalVars::isSoundActivated gates both playing and
 * stopping. The last two tests cover a second service arriving with another scene and sound data
 * that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/AudioManager.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using nlohmann::json;

// An empty clip falls back to the path clipOf derives from the name, so YOU_WIN yields
// "Audio/youWin".
json sound(const std::string& name, bool loop = false, const std::string& clip = "") {
    return {{"name", name}, {"clip", clip.empty() ? AudioManager::clipOf(name) : clip}, {"volume", 0.8}, {"loop", loop}};
}

// The sound service as the first scene holds it, with a looping timer cue and a cue authored twice.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        json sounds = json::array({sound(AudioManager::BUTTON_CLICK), sound(AudioManager::TIMER_7_SEC, true),
                                   sound(AudioManager::YOU_WIN), sound(AudioManager::YOU_WIN, false, "Audio/youWinFanfare")});
        ASSERT_TRUE(s.loadObjects(json::array({object("Sound", json::array({component("AudioManager", {{"sounds", sounds}})}))})));
        s.step();
    }
    std::vector<std::string> played() { return s.audio().played(); }

    FrontendScene s;
};

TEST_F(Sounds, PlaysEveryEntryOfTheNameWithItsVolume) {
    AudioManager::playCue(AudioManager::YOU_WIN);
    EXPECT_EQ(played(), (std::vector<std::string>{"Audio/youWin", "Audio/youWinFanfare"}));
    // 0.8 goes through JSON as a double and comes back as a float, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(s.audio().entries().front().volume, 0.8f);
}

TEST_F(Sounds, SilentAndQuietWhileSoundIsOff) {
    GlobalVars::isSoundActivated = false;
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // The missing log line shows that the sound flag is tested before the name is looked up.
    AudioManager::playCue("noSuchCue");
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(s.harness().log().contains("was not found"));
}

TEST_F(Sounds, UnknownNameLogsAndPlaysNothing) {
    AudioManager::playCue("btnclick");
    EXPECT_TRUE(played().empty()) << "names are case-sensitive";
    EXPECT_TRUE(s.harness().log().contains(platform::engine::LogLevel::Error, "sound btnclick was not found!"));
    AudioManager::stopCue("nothing");
    EXPECT_TRUE(s.harness().log().contains(platform::engine::LogLevel::Error, "sound nothing was not found!"));
}

TEST_F(Sounds, StopEndsALoopingCueButNotWhileSoundIsOff) {
    AudioManager::playCue(AudioManager::TIMER_7_SEC);
    ASSERT_TRUE(s.audio().isClipPlaying("Audio/timer7sec"));
    GlobalVars::isSoundActivated = false;
    // This call is ignored because sound is off, so code that mutes the game has to stop a looping
    // cue first.
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    EXPECT_TRUE(s.audio().isClipPlaying("Audio/timer7sec")) << "switching sound off does not stop it";
    GlobalVars::isSoundActivated = true;
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    EXPECT_FALSE(s.audio().isClipPlaying("Audio/timer7sec"));
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    // Of the three stopCue calls only the second reaches the backend: the first came while sound
    // was off, the third found nothing playing.
    EXPECT_EQ(s.audio().stopped().size(), 1u) << "stopping a cue that is not playing changes nothing";
}

TEST_F(Sounds, ALaterServiceRemovesItselfAndTheFirstPlaysOn) {
    // Taken before the load, so the later comparison shows that the same service is still in
    // charge.
    AudioManager* first = AudioManager::isntance.get();
    s.harness().putScene("Next", {{"objects", json::array({object("Sound", json::array({component(
                                                                            "AudioManager", {{"sounds", json::array({sound("other")})}})}))})}});
    s.engine().loadScene("Next");
    s.step(2);
    EXPECT_EQ(AudioManager::isntance.get(), first);
    EXPECT_EQ(s.engine().findObjectsOfType<AudioManager>().size(), 1u);
    // The service in "Next" lists only "other", so hearing btnClick means the first one's sound
    // list is still in use.
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    EXPECT_EQ(played(), std::vector<std::string>{"Audio/btnClick"});
}

TEST(AudioManager, BadSoundEntryFailsTheSceneLoadWithAReason) {
    FrontendScene s;
    // The key "volum" is unknown to a sound entry. It has to fail the load and be named in the
    // log, not be skipped with a default volume.
    json bad = json::array({{{"name", "btnClick"}, {"clip", "Audio/btnClick"}, {"volum", 1}}});
    EXPECT_FALSE(s.loadObjects(json::array({object("Sound", json::array({component("AudioManager", {{"sounds", bad}})}))})));
    EXPECT_TRUE(s.harness().log().contains("volum"));
    EXPECT_FALSE(AudioManager::isntance);
}

}  // namespace
}  // namespace tallowmir
