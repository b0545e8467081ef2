#pragma once

#include <cstdint>
#include <string>

namespace platform::audio {

// One playing sound as the backend knows it; 0 is no voice.
using VoiceId = std::uint64_t;

struct PlayRequest {
    std::string clip;  // the clip's name, as scene data gives it
    float volume = 1;  // 0 to 1
    bool loop = false;
};

// What plays sounds: SDL_mixer in the app, a recording backend in tests, nothing when there is no device.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Returns 0 when the clip cannot be played (unknown clip, no free channel).
    virtual VoiceId play(const PlayRequest& request) = 0;
    // Stopping a voice that ended or never existed does nothing.
    virtual void stop(VoiceId voice) = 0;
    // False once the voice has ended by itself or was stopped.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // True for a backend that plays nothing by design: a clip it does not play is no fault worth a line.
    virtual bool silent() const { return false; }
};

// Plays nothing, so a program without a sound device runs unchanged.
class NullAudioBackend : public AudioBackend {
public:
    VoiceId play(const PlayRequest&) override { return 0; }
    void stop(VoiceId) override {}
    bool isPlaying(VoiceId) const override { return false; }
    void setVolume(VoiceId, float) override {}
    bool silent() const override { return true; }
};

}  // namespace platform::audio
