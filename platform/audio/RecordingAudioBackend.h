#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

// Remembers what was played and stopped (a stop only when the voice was playing), for tests. A voice plays until it is stopped or the test finishes
// it; a looping voice is never finished by `finish`, only by `stop`.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Action { Play, Stop };

    struct Entry {
        Action action = Action::Play;
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;

    const std::vector<Entry>& entries() const { return log; }
    // Names of the clips started (or stopped), in order.
    std::vector<std::string> played() const;
    std::vector<std::string> stopped() const;
    bool isClipPlaying(const std::string& clip) const;
    float volumeOf(VoiceId voice) const;
    void clear() { log.clear(); }

    // Ends every non-looping voice of the clip, as if it had played to its end.
    void finish(const std::string& clip);
    // When set, only these clips exist; others are refused with voice 0.
    void setKnownClips(std::set<std::string> clips) { known = std::move(clips); }

private:
    struct Voice {
        PlayRequest request;
        bool playing = true;
    };

    std::vector<Entry> log;
    std::map<VoiceId, Voice> voices;
    std::set<std::string> known;
    VoiceId nextVoice = 1;
};

}  // namespace platform::audio
