#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace platform::anim {

// Plays one controller: parameter values, the current state and its time, transitions and clip events.
// Knows nothing of scene objects; the Animator component binds it to one.
class AnimatorStateMachine {
public:
    using EventSink = std::function<void(const ClipEvent&)>;

    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }

    // Each setter and getter answers false (or the type's zero) when no parameter has that name and type.
    bool setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    bool setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool setTrigger(std::string_view name);
    bool resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at once; its events from the start point on fire in the next advance.
    bool play(std::string_view stateName, float normalizedTime = 0);

    // Moves the playhead by `seconds` of animator time. Every event passed fires once, in time order, across
    // loops and transitions taken on the way. A `play` from inside an event ends the advance there.
    void advance(float seconds, const EventSink& sink);

    bool hasState() const { return !controller_->states.empty(); }
    const AnimatorState* currentState() const;
    const std::string& currentStateName() const;
    const std::string& currentClipName() const;
    float stateTime() const { return static_cast<float>(time_); }
    float normalizedTime() const;
    // The position inside the clip: wrapped for a looping clip, held at the end for another.
    float clipTime() const;

    static constexpr int kMaxTransitionsPerAdvance = 16;
    static constexpr int kMaxLoopsPerAdvance = 1000;

private:
    struct Value {
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
    };

    std::optional<std::size_t> parameterOf(std::string_view name, ParameterType type) const;
    bool conditionsHold(const AnimatorTransition& transition) const;
    bool appliesHere(const AnimatorTransition& transition) const;
    double exitPoint(const AnimatorTransition& transition) const;
    bool loops() const;
    const AnimatorTransition* readyTransition() const;
    const AnimatorTransition* nextExitTransition(double& point) const;
    void take(const AnimatorTransition& transition);
    void enter(std::size_t state, double time);
    void fireEntryEvents(const EventSink& sink);
    void moveTo(double time, const EventSink& sink);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::size_t state_ = 0;
    double time_ = 0;  // grows across loops; double keeps long-running loops exact enough
    bool fresh_ = true;  // entered since the last advance: events at the start point are still due
    std::uint64_t playCount_ = 0;
};

}  // namespace platform::anim
