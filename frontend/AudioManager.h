#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

// The sound-effect service of the run: plays short cues by name, silent while sound is switched off.
class AudioManager : public platform::engine::Behaviour {
public:
    // One cue as authored; several entries may share a name.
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

    std::vector<Sound> sounds;

    void awake() override {
        if (isntance && isntance.get() != this) {
            gameObject().destroy();
            return;
        }
        isntance = this;
        engine().dontDestroyOnLoad(gameObject());
        for (Sound& sound : sounds) {
            auto& source = gameObject().addComponent<platform::audio::AudioSource>();
            source.clip = sound.clip;
            source.volume = sound.volume;
            source.loop = sound.loop;
            sound.source = &source;
        }
    }
    void onDestroy() override {
        if (isntance.get() == this) isntance.reset();
    }

    void play(const std::string& name) {
        if (!GlobalVars::isSoundActivated) return;
        bool found = false;
        for (Sound& sound : sounds)
            if (sound.name == name) {
                found = true;
                if (sound.source) sound.source->play();
            }
        if (!found) platform::engine::Log::error("sound " + name + " was not found!");
    }
    void stop(const std::string& name) {
        if (!GlobalVars::isSoundActivated) return;
        bool found = false;
        for (Sound& sound : sounds)
            if (sound.name == name) {
                found = true;
                if (sound.source) sound.source->stop();
            }
        if (!found) platform::engine::Log::error("sound " + name + " was not found!");
    }

    // Plays through the live service, if there is one.
    static void playCue(const std::string& name) {
        if (isntance) isntance->play(name);
    }
    static void stopCue(const std::string& name) {
        if (isntance) isntance->stop(name);
    }

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir

// A cue in scene data: {"name": "btnClick", "clip": "Audio/btnClick", "volume": 1, "loop": false}.
template <>
struct platform::engine::FieldCodec<tallowmir::AudioManager::Sound> {
    static bool read(const nlohmann::json& value, tallowmir::AudioManager::Sound& out, FieldReadContext& context) {
        if (!value.is_object()) return context.fail("a sound must be a JSON object");
        if (value.contains("name") && !FieldCodec<std::string>::read(value["name"], out.name, context)) return false;
        if (value.contains("clip") && !FieldCodec<std::string>::read(value["clip"], out.clip, context)) return false;
        if (value.contains("volume") && !FieldCodec<float>::read(value["volume"], out.volume, context)) return false;
        if (value.contains("loop") && !FieldCodec<bool>::read(value["loop"], out.loop, context)) return false;
        return true;
    }
    static nlohmann::json write(const tallowmir::AudioManager::Sound& value) {
        return {{"name", value.name}, {"clip", value.clip}, {"volume", value.volume}, {"loop", value.loop}};
    }
};

inline void tallowmir::AudioManager::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<AudioManager>("AudioManager").field("sounds", &AudioManager::sounds);
}
