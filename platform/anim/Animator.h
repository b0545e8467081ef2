#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::anim {

// Plays an animator controller on its object in the frame's animator stage: parameters, states, clip events
// (named operations called on the object's components, with an optional text argument) and keyframed
// tracks on the object and its children. Only while enabled and active; a disabled animator keeps its
// state and parameters. A track sets its value outright, so a clip that moves something code also places
// (a dragged tile) should move a child of it.
//
// Scene data: "controller" holds the controller itself (see AnimatorControllerJson), or "controllerPath"
// names a shared controller file under the assets ("Animators/Letter3D" reads Animators/Letter3D.json).
class Animator : public engine::Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    std::string controllerPath;

    static void registerType(engine::ComponentRegistry& registry);

    void awake() override;

    // Unknown names (or the wrong type) are logged and change nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name);
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name);

    // Starts a state at once and shows its first pose; its clip events fire from the next animator stage.
    // An unknown state is logged and changes nothing.
    void play(std::string_view stateName, float normalizedTime = 0);

    // The state playing on the base layer; empty without a controller.
    std::string currentStateName();
    bool isInState(std::string_view stateName) { return currentStateName() == stateName; }
    std::string currentClipName();
    float normalizedTime();

    // Swaps the controller; the new one starts in its default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> newController);

    // Moves the animation by `seconds`: clip events, transitions, then the tracks' pose. The animator stage
    // calls it with the frame's game time.
    void step(float seconds);

private:
    AnimatorStateMachine& machine();
    void applyPose();
    void fire(const ClipEvent& event);
    void warnParameter(std::string_view kind, std::string_view name);

    std::optional<AnimatorStateMachine> stateMachine;
    std::shared_ptr<const AnimatorController> pending;
    bool stepping = false;
    bool registeredWithSystem = false;
};

}  // namespace platform::anim

template <>
struct platform::engine::FieldCodec<std::shared_ptr<const platform::anim::AnimatorController>> {
    static bool read(const nlohmann::json& value, std::shared_ptr<const platform::anim::AnimatorController>& out,
                     FieldReadContext& context) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        std::string error;
        auto controller = platform::anim::AnimatorControllerJson::read(value, error);
        if (!controller) return context.fail("animator controller " + error);
        out = std::make_shared<const platform::anim::AnimatorController>(std::move(*controller));
        return true;
    }
    static nlohmann::json write(const std::shared_ptr<const platform::anim::AnimatorController>& value) {
        return value ? platform::anim::AnimatorControllerJson::write(*value) : nlohmann::json();
    }
};
