#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The sound-effect service of the run: plays short cues by name, silent while sound is switched off
// (GlobalVars::isSoundActivated). The first one made becomes `isntance` and survives scene loads; any later
// one removes itself at once.
//
// Clips: each cue's clip is named "Audio/" followed by the cue name ("Audio/btnClick"). The app synthesises a
// sound for every clip by the cue name it ends with, so scene data needs no sound files.
class AudioManager : public platform::engine::Behaviour {
public:
    // One cue as authored; several entries may share a name, and a request then reaches all of them.
    struct Sound {
        std::string name;
        std::string clip;
        float volume = 1;
        bool loop = false;
        platform::engine::Ref<platform::audio::AudioSource> source;
    };

    static inline platform::engine::Ref<AudioManager> isntance;

    static inline const std::string BUTTON_CLICK = "btnClick";
    static inline const std::string SWOOSH = "swoosh";
    static inline const std::string YOU_WIN = "youWin";
    static inline const std::string YOU_LOSE = "youLose";
    static inline const std::string DRAW = "draw";
    static inline const std::string WORD_DISCOVERED = "wordDiscovered";
    static inline const std::string LETTER_CONFIRMED = "letterConfirmed";
    static inline const std::string RANK_UP = "rankUp";
    static inline const std::string RANK_DOWN = "rankDown";
    static inline const std::string STAR_UP = "starUp";
    static inline const std::string STAR_DOWN = "starDown";
    static inline const std::string TIMER_7_SEC = "timer7sec";
    static inline const std::string OPPONENT_FOUND = "opponentFound";
    static inline const std::string MONEY_UP = "moneyUp";
    static inline const std::string MONEY_DOWN = "moneyDown";
    static inline const std::string GRID_CELL_DOWN = "gridCellGoingDown";
    static inline const std::string SCORE_CHANGE = "scoreChange";

    // The seventeen cue names, in the order above.
    static const std::vector<std::string>& cueNames();
    static std::string clipOf(const std::string& cueName) { return "Audio/" + cueName; }

    std::vector<Sound> sounds;

    void awake() override;
    void onDestroy() override;

    // Exact, case-sensitive names; an unknown one logs "sound <name> was not found!". Both do nothing at all
    // while sound is off, so a looping cue started before the switch plays on.
    void play(const std::string& name);
    void stop(const std::string& name);

    // Through the live service, if there is one.
    static void playCue(const std::string& name);
    static void stopCue(const std::string& name);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir

// A cue in scene data: {"name": "btnClick", "clip": "Audio/btnClick", "volume": 1, "loop": false}.
template <>
struct platform::engine::FieldCodec<tallowmir::AudioManager::Sound> {
    static bool read(const nlohmann::json& value, tallowmir::AudioManager::Sound& out, FieldReadContext& context);
    static nlohmann::json write(const tallowmir::AudioManager::Sound& value);
};
