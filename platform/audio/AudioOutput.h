#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/FrameSystem.h"

namespace platform::engine {
class Engine;
}

namespace platform::audio {

// The sound output of one engine: the backend every audio source plays through. Silent until the app (or a
// test) sets a backend.
class AudioOutput : public engine::FrameSystem {
public:
    // The engine's audio output, added on first use.
    static AudioOutput& of(engine::Engine& engine);

    AudioOutput();

    AudioBackend& backend() { return *current; }
    // Takes the backend over; sources already playing through the old one lose their voices.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Changes with every setBackend, so a source knows its voice belonged to a backend now gone.
    int generation() const { return backendGeneration; }

private:
    std::unique_ptr<AudioBackend> current;
    int backendGeneration = 0;
};

}  // namespace platform::audio
