#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform::sdl {

// Plays the game's clips through SDL_mixer; each clip is made by ToneSynth the first time it is asked for.
// open() gives none when there is no sound device, and the app then plays silently.
class SdlMixerAudioBackend : public audio::AudioBackend {
public:
    // Opens the sound device (SDL's audio subsystem included); none, with one log line, when that fails.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    audio::VoiceId play(const audio::PlayRequest& request) override;
    void stop(audio::VoiceId voice) override;
    bool isPlaying(audio::VoiceId voice) const override;
    void setVolume(audio::VoiceId voice, float volume) override;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& clip);
    // The channel still playing this voice, or -1.
    int channelOf(audio::VoiceId voice) const;

    std::map<std::string, Mix_Chunk*> chunks;
    std::vector<audio::VoiceId> channelVoices;
    audio::VoiceId nextVoice = 1;
};

}  // namespace platform::sdl
