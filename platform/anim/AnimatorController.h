#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/KeyframeTrack.h"

namespace platform::anim {

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::optional<std::size_t> from;  // none: from any state
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;
    // When set, the transition waits until the clip reaches this fraction of its length (1 = its end).
    std::optional<float> exitTime;
};

// A named operation a clip calls on the behaviours of its object when the playhead passes `time`.
struct ClipEvent {
    float time = 0;
    std::string function;
    std::optional<std::string> argument;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // the clip's own name; the state's name unless data says otherwise
    float length = 0;  // seconds
    bool loop = false;
    float speed = 1;
    std::vector<ClipEvent> events;  // sorted by time
    std::vector<KeyframeTrack> tracks;
};

// The data an animator plays: parameters, states and the transitions between them.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in priority order
    std::size_t defaultState = 0;

    std::optional<std::size_t> findState(std::string_view name) const;
    std::optional<std::size_t> findParameter(std::string_view name) const;
};

}  // namespace platform::anim
