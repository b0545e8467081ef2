#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::audio {

// Plays one clip through the engine's audio output. `play` restarts the clip; the source stops when it is
// disabled, its object is deactivated or it is destroyed.
class AudioSource : public engine::Behaviour {
public:
    std::string clip;
    float volume = 1;  // 0 to 1, read when the clip starts; setVolume also changes a playing clip
    bool loop = false;
    bool playOnAwake = false;

    static void registerType(engine::ComponentRegistry& registry);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    void play();
    void stop();
    bool isPlaying() const;

    void setVolume(float value);

private:
    // The backend still holding this source's voice, or none.
    AudioBackend* voiceBackend() const;

    VoiceId voice = 0;
    int voiceGeneration = 0;
};

}  // namespace platform::audio
