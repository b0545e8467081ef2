#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"

namespace platform::anim {

// An animator controller in scene data:
//   {"parameters": [{"name": "isPlaced", "type": "bool|int|float|trigger", "default": false}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Letter3D_Idle", "length": 1, "loop": true, "speed": 1,
//                "events": [{"time": 0.5, "function": "onDone", "argument": "text"}],
//                "tracks": [{"target": "Child/Path", "property": "position|scale|rotation|colour|alpha",
//                            "keys": [{"time": 0, "value": [0, 0, 0]}]}]}],
//    "transitions": [{"from": "Idle", "to": "Up", "exitTime": 1,
//                     "conditions": [{"parameter": "isGoingUp", "mode": "if|ifNot|greater|less|equals|notEqual",
//                                     "threshold": 0}]}]}
// A transition without "from" leaves any state. Bad data gives no controller and an error naming the place.
class AnimatorControllerJson {
public:
    static std::optional<AnimatorController> read(const nlohmann::json& data, std::string& error);
    // The same form back, which reads to an equal controller.
    static nlohmann::json write(const AnimatorController& controller);
};

}  // namespace platform::anim
