/*
 * Checks how an AudioSource drives the audio backend, by reading back what a recording backend was
 * asked to play and stop. Sources are real components in a harness engine, and their calls go
 * through that engine's AudioOutput to the backend installed there. The cases cover direct calls,
 * clips that end or cannot be played, sources that go away, a backend swapped during play, and
 * sources built from scene data.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "tests/support/SceneHarness.h"

namespace {

using platform::audio::AudioOutput;
using platform::audio::AudioSource;
using platform::audio::RecordingAudioBackend;
using Action = RecordingAudioBackend::Action;

// AudioOutput owns the recording backend, while the fixture keeps a plain pointer for inspection.
// That pointer is valid until a test installs another backend, so such tests must not use it
// afterwards.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        platform::audio::registerComponents(h.registry());
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        backend = recording.get();
        AudioOutput::of(h.engine()).setBackend(std::move(recording));
    }

    // Each call makes a new object, so sources in one test are independent even with the same
    // clip. The engine keeps the component; the caller gets a reference.
    AudioSource& source(const std::string& clip, bool loop = false) {
        AudioSource& s = h.engine().createObject("Sounds").addComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }

    tests::SceneHarness h;
    RecordingAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, PlayAndStopReachTheBackend) {
    AudioSource& s = source("timer7sec", true);
    s.volume = 0.4f;
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(backend->entries().size(), 1u);
    EXPECT_EQ(backend->entries()[0].clip, "timer7sec");
    EXPECT_FLOAT_EQ(backend->entries()[0].volume, 0.4f);
    EXPECT_TRUE(backend->entries()[0].loop);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    s.stop();  // not playing: nothing more reaches the backend
    EXPECT_EQ(backend->stopped(), std::vector<std::string>{"timer7sec"});
}

// The second play() stops the running voice and starts a new one, giving two plays and one stop.
// finish() lets the clip end by itself, so the later stop() has nothing to stop and the count
// stays at 1.
TEST_F(AudioSourceTest, PlayRestartsAndEndedClipIsNotPlaying) {
    AudioSource& s = source("btnClick");
    s.play();
    s.play();
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"btnClick", "btnClick"}));
    EXPECT_EQ(backend->stopped(), std::vector<std::string>{"btnClick"});
    backend->finish("btnClick");
    EXPECT_FALSE(s.isPlaying());
    s.stop();
    EXPECT_EQ(backend->stopped().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowsAPlayingClip) {
    AudioSource& s = source("swoosh");
    // A direct write to the field skips the clamp, so play() must limit the value: 3 reaches the
    // backend as 1.
    s.volume = 3;
    s.play();
    EXPECT_FLOAT_EQ(backend->entries()[0].volume, 1.0f);
    // setVolume() clamps the stored value as well, -1 becoming 0, and passes it on to the voice
    // already playing.
    s.setVolume(-1);
    EXPECT_FLOAT_EQ(s.volume, 0.0f);
    EXPECT_FLOAT_EQ(backend->volumeOf(1), 0.0f);
}

TEST_F(AudioSourceTest, SourceGoesQuietWithItsObject) {
    struct Case {
        const char* about;
        // The harness is passed along because destroying an object needs a step of the engine
        // before the result is checked.
        std::function<void(tests::SceneHarness&, AudioSource&)> end;
    };
    const Case cases[] = {
        {"disabled", [](tests::SceneHarness&, AudioSource& s) { s.setEnabled(false); }},
        {"object deactivated", [](tests::SceneHarness&, AudioSource& s) { s.gameObject().setActive(false); }},
        {"object destroyed",
         [](tests::SceneHarness& harness, AudioSource& s) {
             s.gameObject().destroy();
             harness.step();
         }},
    };
    for (const Case& c : cases) {
        // Without this, the stops of earlier cases would still be listed and the comparison with a
        // single stop would fail.
        backend->clear();
        AudioSource& s = source("timer7sec", true);
        s.play();
        c.end(h, s);
        EXPECT_EQ(backend->stopped(), std::vector<std::string>{"timer7sec"}) << c.about;
        EXPECT_FALSE(backend->isClipPlaying("timer7sec")) << c.about;
    }
}

TEST_F(AudioSourceTest, UnplayableClipIsLoggedAndNotPlaying) {
    // Clips outside this list are refused by the backend, which makes "missing" unplayable.
    backend->setKnownClips({"btnClick"});
    AudioSource& s = source("missing");
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(h.log().contains(platform::engine::LogLevel::Warning, "audio clip 'missing' could not be played"));
    AudioSource& empty = source("");
    empty.play();
    EXPECT_TRUE(h.log().contains(platform::engine::LogLevel::Warning, "has no clip"));
    // Neither the refused clip nor the empty one leaves an entry.
    EXPECT_TRUE(backend->entries().empty());
}

TEST_F(AudioSourceTest, WithoutASoundDeviceClipsPlayNothingAndLogNothing) {
    AudioOutput::of(h.engine()).setBackend(std::make_unique<platform::audio::NullAudioBackend>());
    // The repeated clip checks that a second attempt is as quiet as the first.
    for (const char* clip : {"btnClick", "timer7sec", "btnClick"}) {
        AudioSource& s = source(clip);
        s.play();
        EXPECT_FALSE(s.isPlaying());
    }
    EXPECT_FALSE(h.log().contains(platform::engine::LogLevel::Warning, "could not be played"));
}

TEST_F(AudioSourceTest, ReplacedBackendForgetsOldVoices) {
    // The looping clip is never stopped here, so isPlaying() can turn false only because the voice
    // belonged to the old backend.
    AudioSource& s = source("timer7sec", true);
    s.play();
    AudioOutput::of(h.engine()).setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_FALSE(s.isPlaying());
    s.stop();  // must not reach the destroyed backend
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ConfiguredFromSceneData) {
    // Both sources ask to play on awake and differ in being enabled, so one recorded play shows
    // that the flag alone is not enough.
    h.putScene("Sound", {{"objects",
                          {{{"name", "Manager"},
                            {"components",
                             {{{"type", "AudioSource"},
                               {"fields", {{"clip", "youWin"}, {"volume", 0.5}, {"loop", false}, {"playOnAwake", true}}}},
                              {{"type", "AudioSource"}, {"enabled", false},
                               {"fields", {{"clip", "youLose"}, {"playOnAwake", true}}}}}}}}}});
    ASSERT_TRUE(h.loadScene("Sound"));
    // The disabled source does not play on awake.
    EXPECT_EQ(backend->played(), std::vector<std::string>{"youWin"});
    EXPECT_FLOAT_EQ(backend->entries()[0].volume, 0.5f);
    EXPECT_EQ(h.field("Manager", "AudioSource", "clip"), "youWin");
}

}  // namespace
