/*
 * Runs a graph of animation states over time: parameter values and exit points choose the next
 * state, and the moving playhead reports the clip events it passes. Setters only store values;
 * transitions are tested in advance, which repeats entry events, ready transitions and then a move
 * to the next exit point or the end of the step, whichever is nearer. Both play and take go
 * through enter, which places the playhead and marks entry events as due. The play count is
 * compared after each sink call, so a jump made by an event handler ends the work begun for the
 * old state.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace platform::anim {

namespace {

// Handed out by reference when there is no state, so it has to outlive the call.
const std::string kNoName;

}  // namespace

// A null controller is replaced by an empty one, so the other methods can use controller_ without
// a check. Each default is stored in all three forms, whatever the parameter's type; a default of
// 2.7 gives an int of 2.
AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
    values_.resize(controller_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        values_[i].boolValue = p.defaultValue != 0;
        values_[i].intValue = static_cast<int>(p.defaultValue);
        values_[i].floatValue = p.defaultValue;
    }
    // Without the hasState check, a controller with no states would wrap the subtraction to a huge
    // index. A default past the end falls back to the last state.
    if (hasState()) enter(std::min(controller_->defaultState, controller_->states.size() - 1), 0);
}

// The index found serves both the controller's parameters and values_, which the constructor sizes
// alike.
std::optional<std::size_t> AnimatorStateMachine::parameterOf(std::string_view name, ParameterType type) const {
    const auto index = controller_->findParameter(name);
    if (!index || controller_->parameters[*index].type != type) return std::nullopt;
    return index;
}

bool AnimatorStateMachine::setBool(std::string_view name, bool value) {
    const auto i = parameterOf(name, ParameterType::Bool);
    if (!i) return false;
    values_[*i].boolValue = value;
    return true;
}

bool AnimatorStateMachine::getBool(std::string_view name) const {
    const auto i = parameterOf(name, ParameterType::Bool);
    return i && values_[*i].boolValue;
}

bool AnimatorStateMachine::setInteger(std::string_view name, int value) {
    const auto i = parameterOf(name, ParameterType::Int);
    if (!i) return false;
    values_[*i].intValue = value;
    return true;
}

int AnimatorStateMachine::getInteger(std::string_view name) const {
    const auto i = parameterOf(name, ParameterType::Int);
    return i ? values_[*i].intValue : 0;
}

bool AnimatorStateMachine::setFloat(std::string_view name, float value) {
    const auto i = parameterOf(name, ParameterType::Float);
    if (!i) return false;
    values_[*i].floatValue = value;
    return true;
}

float AnimatorStateMachine::getFloat(std::string_view name) const {
    const auto i = parameterOf(name, ParameterType::Float);
    return i ? values_[*i].floatValue : 0;
}

// A trigger lives in the bool field and stays set across advances until a taken transition that
// tests it, or resetTrigger, clears it.
bool AnimatorStateMachine::setTrigger(std::string_view name) {
    const auto i = parameterOf(name, ParameterType::Trigger);
    if (!i) return false;
    values_[*i].boolValue = true;
    return true;
}

bool AnimatorStateMachine::resetTrigger(std::string_view name) {
    const auto i = parameterOf(name, ParameterType::Trigger);
    if (!i) return false;
    values_[*i].boolValue = false;
    return true;
}

bool AnimatorStateMachine::hasParameter(std::string_view name) const {
    return controller_->findParameter(name).has_value();
}

bool AnimatorStateMachine::play(std::string_view stateName, float normalizedTime) {
    const auto index = controller_->findState(stateName);
    if (!index) return false;
    // Counted even when the named state is already current, so an advance in progress notices the
    // restart.
    ++playCount_;
    // A start of 0.5 in a clip of length 2 puts the playhead at 1; a negative start becomes 0.
    enter(*index, static_cast<double>(std::max(0.0f, normalizedTime)) * controller_->states[*index].length);
    return true;
}

const AnimatorState* AnimatorStateMachine::currentState() const {
    return hasState() ? &controller_->states[state_] : nullptr;
}

const std::string& AnimatorStateMachine::currentStateName() const {
    return hasState() ? controller_->states[state_].name : kNoName;
}

const std::string& AnimatorStateMachine::currentClipName() const {
    return hasState() ? controller_->states[state_].clip : kNoName;
}

float AnimatorStateMachine::normalizedTime() const {
    const AnimatorState* s = currentState();
    if (!s) return 0;
    // Not wrapped, so 2.5 on a looping clip means half way through its third loop. A clip without
    // length counts as finished.
    return s->length > 0 ? static_cast<float>(time_ / s->length) : 1.0f;
}

float AnimatorStateMachine::clipTime() const {
    const AnimatorState* s = currentState();
    if (!s || s->length <= 0) return 0;
    if (loops()) return static_cast<float>(std::fmod(time_, static_cast<double>(s->length)));
    return static_cast<float>(std::min(time_, static_cast<double>(s->length)));
}

bool AnimatorStateMachine::loops() const {
    const AnimatorState* s = currentState();
    return s && s->loop && s->length > 0;
}

// Every condition must hold, so a transition without conditions passes. The parameter index is
// used unchecked and must lie within the controller's parameters.
bool AnimatorStateMachine::conditionsHold(const AnimatorTransition& transition) const {
    for (const TransitionCondition& c : transition.conditions) {
        const Value& v = values_[c.parameter];
        const ParameterType type = controller_->parameters[c.parameter].type;
        const float number = type == ParameterType::Int ? static_cast<float>(v.intValue) : v.floatValue;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v.boolValue; break;
            case ConditionMode::IfNot: holds = !v.boolValue; break;
            case ConditionMode::Greater: holds = number > c.threshold; break;
            case ConditionMode::Less: holds = number < c.threshold; break;
            case ConditionMode::Equals: holds = number == c.threshold; break;
            case ConditionMode::NotEqual: holds = number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool AnimatorStateMachine::appliesHere(const AnimatorTransition& transition) const {
    if (transition.from) return *transition.from == state_;
    // A transition from any state never restarts the state it leads to.
    return transition.to != state_;
}

// Needs a current state and a transition with an exit time. With length 2 and exit time 0.5 the
// first point is 1; a looping clip at 3.5 gets 1 + ceil(2.5 / 2) * 2 = 5, and one standing exactly
// at 3 gets 3.
double AnimatorStateMachine::exitPoint(const AnimatorTransition& transition) const {
    const double length = currentState()->length;
    const double first = static_cast<double>(*transition.exitTime) * length;
    if (!loops() || time_ <= first) return first;
    // A looping clip offers the same fraction again on every later loop.
    return first + std::ceil((time_ - first) / length) * length;
}

const AnimatorTransition* AnimatorStateMachine::readyTransition() const {
    // Transitions from any state come first, then the current state's, each group in data order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            if (t.from.has_value() != (pass == 1) || !appliesHere(t) || !conditionsHold(t)) continue;
            if (!t.exitTime) return &t;
            // A finished clip that does not loop keeps offering its exit; a looping one only at the moment
            // its playhead passes the point, which the advance handles.
            if (!loops() && time_ >= exitPoint(t)) return &t;
        }
    }
    return nullptr;
}

// Finds the nearest exit at or ahead of the playhead whose conditions hold now; point is written
// only when one is found. The strict comparison lets the earlier candidate win a tie, which keeps
// the same priority as readyTransition.
const AnimatorTransition* AnimatorStateMachine::nextExitTransition(double& point) const {
    const AnimatorTransition* best = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            if (t.from.has_value() != (pass == 1) || !t.exitTime || !appliesHere(t) || !conditionsHold(t)) continue;
            const double p = exitPoint(t);
            if (p < time_) continue;
            if (!best || p < point) {
                best = &t;
                point = p;
            }
        }
    }
    return best;
}

// Uses up only the triggers this transition tests; other set triggers stay for later transitions.
void AnimatorStateMachine::take(const AnimatorTransition& transition) {
    for (const TransitionCondition& c : transition.conditions)
        if (controller_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter].boolValue = false;
    enter(transition.to, 0);
}

void AnimatorStateMachine::enter(std::size_t state, double time) {
    state_ = state;
    time_ = time;
    fresh_ = true;
}

void AnimatorStateMachine::fireEntryEvents(const EventSink& sink) {
    // Cleared before the events run, because a play from inside one sets it again for the new
    // state's entry.
    fresh_ = false;
    const float at = clipTime();
    const std::uint64_t plays = playCount_;
    for (const ClipEvent& e : currentState()->events) {
        // moveTo skips an event lying exactly at its starting point, so those are fired here, once
        // per entry.
        if (e.time != at) continue;
        if (sink) sink(e);
        if (playCount_ != plays) return;
    }
}

void AnimatorStateMachine::moveTo(double time, const EventSink& sink) {
    const AnimatorState& s = *currentState();
    const double from = time_;
    // Set before the events fire, so a handler that asks for the time sees the end of this move,
    // and a play from a handler is not overwritten afterwards.
    time_ = time;
    if (s.events.empty() || time <= from) return;
    const std::uint64_t plays = playCount_;
    if (!loops()) {
        // Time runs on past the end of a clip that does not loop, so both ends are clamped. With
        // length 1, a move from 0.9 to 1.4 covers events after 0.9 up to 1; the next move covers
        // nothing, and the last event does not repeat.
        const double a = std::min(from, static_cast<double>(s.length));
        const double b = std::min(time, static_cast<double>(s.length));
        for (const ClipEvent& e : s.events) {
            if (e.time > a && e.time <= b) {
                if (sink) sink(e);
                if (playCount_ != plays) return;
            }
        }
        return;
    }
    const double length = s.length;
    double firstLoop = std::floor(from / length);
    const double lastLoop = std::floor(time / length);
    if (lastLoop - firstLoop > kMaxLoopsPerAdvance) {
        engine::Log::warning("animator state \"" + s.name + "\" skipped loops of a very short clip");
        // Only the latest loops are walked, which bounds the work; events in the skipped ones do
        // not fire.
        firstLoop = lastLoop - kMaxLoopsPerAdvance;
    }
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const ClipEvent& e : s.events) {
            // Places the event on the unwrapped time line. With length 1 and an event at 0.5, a
            // move from 0.8 to 2.1 tries 0.5, 1.5 and 2.5 and fires only 1.5.
            const double at = loop * length + e.time;
            if (at > from && at <= time) {
                if (sink) sink(e);
                if (playCount_ != plays) return;
            }
        }
    }
}

// Even with zero seconds or a state speed of zero, due entry events fire and ready transitions are
// taken; only the playhead stands still.
void AnimatorStateMachine::advance(float seconds, const EventSink& sink) {
    if (!hasState()) return;
    double remaining = std::max(0.0f, seconds);
    const std::uint64_t plays = playCount_;
    int transitions = 0;
    while (true) {
        if (fresh_) {
            fireEntryEvents(sink);
            if (playCount_ != plays) return;
        }
        if (const AnimatorTransition* t = readyTransition()) {
            // One count covers both kinds of transition, so a cycle of states that are ready at
            // once cannot hold the frame; the seventeenth is refused.
            if (++transitions > kMaxTransitionsPerAdvance) {
                engine::Log::warning("animator transitions keep firing at state \"" + currentStateName() + "\"");
                return;
            }
            take(*t);
            continue;
        }
        const double speed = currentState()->speed;
        if (remaining <= 0 || speed <= 0) return;
        // remaining is in animator seconds and step in clip seconds. At speed 2, 0.5 s gives a
        // step of 1; an exit 0.4 ahead uses 0.2 s and leaves 0.3 s for the next state.
        double step = remaining * speed;
        double point = 0;
        const AnimatorTransition* exit = nextExitTransition(point);
        const bool exitsThisStep = exit && point - time_ <= step;
        if (exitsThisStep) step = point - time_;
        // Passes the exit point itself, as adding the difference back to time_ could round to
        // another value. Events up to and including that point fire before the state changes.
        moveTo(exitsThisStep ? point : time_ + step, sink);
        if (playCount_ != plays) return;
        remaining = exitsThisStep ? std::max(0.0, remaining - step / speed) : 0;
        if (!exitsThisStep) return;
        if (++transitions > kMaxTransitionsPerAdvance) {
            engine::Log::warning("animator transitions keep firing at state \"" + currentStateName() + "\"");
            return;
        }
        take(*exit);
    }
}

}  // namespace platform::anim
