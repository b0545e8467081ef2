/*
 * Plays two clips through the SDL audio backend and follows them by handle, then tries to open it
 * with a driver that does not exist. The driver name comes from the environment, so it is set
 * before each open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/SdlMixerAudioBackend.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::sdl::SdlMixerAudioBackend;

// SDL's dummy driver stands in for a sound card, so this runs where there is none.
TEST(SdlMixerAudioBackend, PlaysStopsAndLoopsTheClipsItMakes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlMixerAudioBackend::open();
    ASSERT_NE(backend, nullptr) << SDL_GetError();

    const auto click = backend->play({"Audio/btnClick", 1, false});
    const auto tick = backend->play({"Audio/timer7sec", 0.5f, true});
    // Zero is no valid handle, which is why isPlaying(0) must be false below.
    ASSERT_NE(click, 0u);
    ASSERT_NE(tick, 0u);
    EXPECT_NE(click, tick);
    EXPECT_TRUE(backend->isPlaying(tick));
    backend->setVolume(tick, 0.2f);
    backend->stop(tick);
    EXPECT_FALSE(backend->isPlaying(tick));
    backend->stop(tick);  // a second stop changes nothing
    EXPECT_FALSE(backend->isPlaying(0));
    // This sum lies above both handles given out, so it names a sound that was never started.
    EXPECT_FALSE(backend->isPlaying(click + tick + 100));
}

TEST(SdlMixerAudioBackend, NoSoundDeviceMeansNoBackendAndOneLogLine) {
    tests::LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlMixerAudioBackend::open(), nullptr);
    // The environment outlives the test, so the working driver is put back for whatever runs next
    // in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no sound device"));
}

}  // namespace
