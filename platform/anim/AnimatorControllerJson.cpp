/*
 * Turns controller data from JSON into an AnimatorController and back. Reading goes through
 * parameters, then states, then transitions, because transitions name the other two and are stored
 * with indexes into them. Each reader checks shape and meaning as it goes, and the first failure
 * stops the whole read with a message that says where it happened, such as "states[2].events[0]:
 * must be an object". Writing turns the indexes back into names and uses the same spellings and
 * value forms that the readers accept.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform::anim {

namespace {

using nlohmann::json;

// Collects the first error; every reader below returns false once it has set one.
class Context {
public:
    // Keeps a reference to the caller's string, which must outlive this object.
    explicit Context(std::string& error) : error_(error) {}

    // The result is false in every case, so a reader can report and leave in one statement: return
    // ctx.fail(...).
    bool fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

private:
    std::string& error_;
};

// A missing optional key succeeds and leaves out untouched, so whatever the caller put there is
// the default: a state without "speed" keeps 1. A key that is present must be a number even when
// optional; null fails.
bool readNumber(const json& object, const char* key, float& out, bool required, const std::string& where,
                Context& ctx) {
    const auto it = object.find(key);
    if (it == object.end()) return required ? ctx.fail(where, std::string("missing \"") + key + "\"") : true;
    if (!it->is_number()) return ctx.fail(where, std::string("\"") + key + "\" must be a number");
    out = it->get<float>();
    return true;
}

// Same contract as readNumber. An empty text passes here, so callers that need a real name test
// for that themselves.
bool readString(const json& object, const char* key, std::string& out, bool required, const std::string& where,
                Context& ctx) {
    const auto it = object.find(key);
    if (it == object.end()) return required ? ctx.fail(where, std::string("missing \"") + key + "\"") : true;
    if (!it->is_string()) return ctx.fail(where, std::string("\"") + key + "\" must be a text");
    out = it->get<std::string>();
    return true;
}

bool readBool(const json& object, const char* key, bool& out, const std::string& where, Context& ctx) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return ctx.fail(where, std::string("\"") + key + "\" must be true or false");
    out = it->get<bool>();
    return true;
}

// Returns the list in place, without a copy, so the pointer is good only while the data lives. A
// missing key gives a shared empty list, and the caller's loop then runs zero times. A value of
// another kind sets ok to false and returns null, so ok must be tested before the pointer is used.
const json* arrayOf(const json& object, const char* key, const std::string& where, Context& ctx, bool& ok) {
    static const json kEmpty = json::array();
    ok = true;
    const auto it = object.find(key);
    if (it == object.end()) return &kEmpty;
    if (!it->is_array()) {
        ok = ctx.fail(where, std::string("\"") + key + "\" must be a list");
        return nullptr;
    }
    return &*it;
}

std::optional<ParameterType> parameterType(const std::string& name) {
    if (name == "bool") return ParameterType::Bool;
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    if (name == "trigger") return ParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> conditionMode(const std::string& name) {
    if (name == "if") return ConditionMode::If;
    if (name == "ifNot") return ConditionMode::IfNot;
    if (name == "greater") return ConditionMode::Greater;
    if (name == "less") return ConditionMode::Less;
    if (name == "equals") return ConditionMode::Equals;
    if (name == "notEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

// Compares against propertyName, which the writer uses too, so both directions share one spelling.
// A property missing from this list could be written but not read back.
std::optional<TrackProperty> trackProperty(const std::string& name) {
    for (TrackProperty p : {TrackProperty::Position, TrackProperty::Scale, TrackProperty::Rotation,
                            TrackProperty::Colour, TrackProperty::Alpha})
        if (name == propertyName(p)) return p;
    return std::nullopt;
}

// Says which tests suit which parameter type. "equals" on an int passes but on a float is refused,
// since floats take only "greater" and "less"; a trigger takes only "if", while a bool takes "if"
// and "ifNot".
bool modeFitsType(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If: return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot: return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less: return type == ParameterType::Int || type == ParameterType::Float;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: return type == ParameterType::Int;
    }
    return false;
}

bool readParameters(const json& data, AnimatorController& out, Context& ctx) {
    bool ok = true;
    const json* list = arrayOf(data, "parameters", "parameters", ctx, ok);
    if (!ok) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) return ctx.fail(where, "must be an object");
        AnimatorParameter parameter;
        std::string type;
        if (!readString(p, "name", parameter.name, true, where, ctx)) return false;
        if (!readString(p, "type", type, true, where, ctx)) return false;
        const auto t = parameterType(type);
        if (!t) return ctx.fail(where, "unknown type \"" + type + "\"");
        parameter.type = *t;
        // Looks among the parameters read so far, so the error points at the second of two equal
        // names. A duplicate would be out of reach, because findParameter stops at the first.
        if (out.findParameter(parameter.name)) return ctx.fail(where, "second parameter named \"" + parameter.name + "\"");
        if (const auto d = p.find("default"); d != p.end()) {
            // The default must have the JSON kind of its type: true fits a bool or trigger, but 1
            // does not. All types are stored as float, so true becomes 1, and an int given as 2.7
            // is cut to 2. Without "default" the value stays 0.
            if (d->is_boolean() && (*t == ParameterType::Bool || *t == ParameterType::Trigger))
                parameter.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (d->is_number() && (*t == ParameterType::Int || *t == ParameterType::Float))
                parameter.defaultValue = *t == ParameterType::Int ? static_cast<float>(d->get<int>()) : d->get<float>();
            else
                return ctx.fail(where, "\"default\" does not fit type \"" + type + "\"");
        }
        out.parameters.push_back(std::move(parameter));
    }
    return true;
}

// The property decides how many numbers a key holds. With a count of 1, both 0.5 and [0.5] are
// accepted; with a larger count only a list of exactly that size is, so a list one number short
// fails.
bool readKey(const json& k, TrackProperty property, Keyframe& key, const std::string& where, Context& ctx) {
    if (!k.is_object()) return ctx.fail(where, "must be an object");
    if (!readNumber(k, "time", key.time, true, where, ctx)) return false;
    const auto value = k.find("value");
    if (value == k.end()) return ctx.fail(where, "missing \"value\"");
    const int count = componentCount(property);
    if (count == 1 && value->is_number()) {
        key.value[0] = value->get<float>();
        return true;
    }
    if (!value->is_array() || static_cast<int>(value->size()) != count)
        return ctx.fail(where, "\"value\" must hold " + std::to_string(count) + " numbers for " + propertyName(property));
    for (int c = 0; c < count; ++c) {
        if (!(*value)[c].is_number()) return ctx.fail(where, "\"value\" must hold numbers");
        key.value[c] = (*value)[c].get<float>();
    }
    return true;
}

bool readTracks(const json& s, AnimatorState& state, const std::string& where, Context& ctx) {
    bool ok = true;
    const json* list = arrayOf(s, "tracks", where, ctx, ok);
    if (!ok) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string here = where + ".tracks[" + std::to_string(i) + "]";
        if (!t.is_object()) return ctx.fail(here, "must be an object");
        std::string target;
        std::string property;
        // The target may be left out; it then stays empty, which the animator takes as its own
        // object.
        if (!readString(t, "target", target, false, here, ctx)) return false;
        if (!readString(t, "property", property, true, here, ctx)) return false;
        const auto p = trackProperty(property);
        if (!p) return ctx.fail(here, "unknown property \"" + property + "\"");
        const json* keys = arrayOf(t, "keys", here, ctx, ok);
        if (!ok) return false;
        // Catches both an empty list and a missing "keys", since arrayOf gives an empty list for
        // the latter.
        if (keys->empty()) return ctx.fail(here, "needs at least one key");
        std::vector<Keyframe> frames;
        for (std::size_t k = 0; k < keys->size(); ++k) {
            Keyframe key;
            if (!readKey((*keys)[k], *p, key, here + ".keys[" + std::to_string(k) + "]", ctx)) return false;
            frames.push_back(key);
        }
        state.tracks.emplace_back(std::move(target), *p, std::move(frames));
    }
    return true;
}

// Needs state.length to be read already, because it bounds the event times. With length 2, times 0
// and 2 are accepted and 2.5 is refused; a state without a length has 0 and can hold events at
// time 0 only.
bool readEvents(const json& s, AnimatorState& state, const std::string& where, Context& ctx) {
    bool ok = true;
    const json* list = arrayOf(s, "events", where, ctx, ok);
    if (!ok) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string here = where + ".events[" + std::to_string(i) + "]";
        if (!e.is_object()) return ctx.fail(here, "must be an object");
        ClipEvent event;
        if (!readNumber(e, "time", event.time, true, here, ctx)) return false;
        if (!readString(e, "function", event.function, true, here, ctx)) return false;
        if (event.function.empty()) return ctx.fail(here, "\"function\" is empty");
        // Without the key the argument stays unset, which is not the same as an empty text. A key
        // that is present must hold a text, so null fails.
        if (e.contains("argument")) {
            std::string argument;
            if (!readString(e, "argument", argument, true, here, ctx)) return false;
            event.argument = std::move(argument);
        }
        // An event beyond the clip's end would never fire.
        if (event.time < 0 || event.time > state.length)
            return ctx.fail(here, "time " + std::to_string(event.time) + " lies outside the clip");
        state.events.push_back(std::move(event));
    }
    // Puts the events in the time order AnimatorState requires, whatever their order in the data.
    // The sort is stable, so two events at the same time keep the order in which they were listed.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return true;
}

bool readStates(const json& data, AnimatorController& out, Context& ctx) {
    bool ok = true;
    const json* list = arrayOf(data, "states", "states", ctx, ok);
    if (!ok) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) return ctx.fail(where, "must be an object");
        AnimatorState state;
        if (!readString(s, "name", state.name, true, where, ctx)) return false;
        if (state.name.empty()) return ctx.fail(where, "\"name\" is empty");
        // Transitions and defaultState refer to states by name, so a second state of the same name
        // could not be reached by either.
        if (out.findState(state.name)) return ctx.fail(where, "second state named \"" + state.name + "\"");
        // Set before the optional read below, so that a state without "clip" keeps its own name as
        // the clip's name.
        state.clip = state.name;
        if (!readString(s, "clip", state.clip, false, where, ctx)) return false;
        if (!readNumber(s, "length", state.length, false, where, ctx)) return false;
        if (!readBool(s, "loop", state.loop, where, ctx)) return false;
        if (!readNumber(s, "speed", state.speed, false, where, ctx)) return false;
        if (state.length < 0) return ctx.fail(where, "\"length\" is negative");
        if (state.speed < 0) return ctx.fail(where, "\"speed\" is negative");
        // Comes after the length has been read and checked, as readEvents compares against it. The
        // state is added to the controller only once all its parts are good.
        if (!readEvents(s, state, where, ctx) || !readTracks(s, state, where, ctx)) return false;
        out.states.push_back(std::move(state));
    }
    return true;
}

// Resolves names to indexes, so the states and parameters must be complete and must keep their
// order afterwards. Transitions are appended in the order of the data, and that order is their
// priority.
bool readTransitions(const json& data, AnimatorController& out, Context& ctx) {
    bool ok = true;
    const json* list = arrayOf(data, "transitions", "transitions", ctx, ok);
    if (!ok) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return ctx.fail(where, "must be an object");
        AnimatorTransition transition;
        std::string from;
        std::string to;
        if (!readString(t, "to", to, true, where, ctx)) return false;
        const auto toState = out.findState(to);
        if (!toState) return ctx.fail(where, "no state named \"" + to + "\"");
        transition.to = *toState;
        // Leaving "from" out makes a transition from any state. If the key is there, it must name
        // a known state; a misspelt name fails and does not turn into "any".
        if (t.contains("from")) {
            if (!readString(t, "from", from, true, where, ctx)) return false;
            const auto fromState = out.findState(from);
            if (!fromState) return ctx.fail(where, "no state named \"" + from + "\"");
            transition.from = *fromState;
        }
        // Tested by presence, because no exit time and an exit time of 0 are different things.
        // Values above 1 are accepted; only negative ones fail.
        if (t.contains("exitTime")) {
            float exitTime = 1;
            if (!readNumber(t, "exitTime", exitTime, true, where, ctx)) return false;
            if (exitTime < 0) return ctx.fail(where, "\"exitTime\" is negative");
            transition.exitTime = exitTime;
        }
        const json* conditions = arrayOf(t, "conditions", where, ctx, ok);
        if (!ok) return false;
        for (std::size_t c = 0; c < conditions->size(); ++c) {
            const json& cond = (*conditions)[c];
            const std::string here = where + ".conditions[" + std::to_string(c) + "]";
            if (!cond.is_object()) return ctx.fail(here, "must be an object");
            std::string parameter;
            // The preset lets a condition on a bool or trigger give just the parameter's name. For
            // an int or float the mode has to be written out, since "if" fails modeFitsType there.
            std::string mode = "if";
            TransitionCondition condition;
            if (!readString(cond, "parameter", parameter, true, here, ctx)) return false;
            if (!readString(cond, "mode", mode, false, here, ctx)) return false;
            // Optional for every mode, so "greater" without a threshold compares with 0.
            if (!readNumber(cond, "threshold", condition.threshold, false, here, ctx)) return false;
            const auto index = out.findParameter(parameter);
            if (!index) return ctx.fail(here, "no parameter named \"" + parameter + "\"");
            const auto m = conditionMode(mode);
            if (!m) return ctx.fail(here, "unknown mode \"" + mode + "\"");
            if (!modeFitsType(*m, out.parameters[*index].type))
                return ctx.fail(here, "mode \"" + mode + "\" does not fit parameter \"" + parameter + "\"");
            condition.parameter = *index;
            condition.mode = *m;
            transition.conditions.push_back(condition);
        }
        // With neither a condition nor an exit time the transition would have nothing to wait for,
        // so it is refused.
        if (!transition.exitTime && transition.conditions.empty())
            return ctx.fail(where, "needs conditions or an exit time");
        out.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

// On failure the result is nullopt, error holds the message and the partly filled controller is
// dropped. On success error is left as it was, so callers must test the result and not the text.
std::optional<AnimatorController> AnimatorControllerJson::read(const json& data, std::string& error) {
    Context ctx(error);
    if (!data.is_object()) {
        ctx.fail("controller", "must be an object");
        return std::nullopt;
    }
    AnimatorController controller;
    // The order matters, and || stops at the first false, so a later reader neither runs on
    // incomplete data nor overwrites the first message.
    if (!readParameters(data, controller, ctx) || !readStates(data, controller, ctx) ||
        !readTransitions(data, controller, ctx))
        return std::nullopt;
    // Read last, as the name is looked up among the finished states. Without the key the default
    // stays index 0, the first state listed.
    if (data.contains("defaultState")) {
        std::string name;
        if (!readString(data, "defaultState", name, true, "controller", ctx)) return std::nullopt;
        const auto index = controller.findState(name);
        if (!index) {
            ctx.fail("defaultState", "no state named \"" + name + "\"");
            return std::nullopt;
        }
        controller.defaultState = *index;
    }
    return controller;
}

namespace {

// The reverse of parameterType. The two must change together, or a written controller cannot be
// read back.
const char* typeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Int: return "int";
        case ParameterType::Float: return "float";
        case ParameterType::Trigger: return "trigger";
    }
    return "";
}

// The reverse of conditionMode, with the same need to keep the spellings equal.
const char* modeName(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If: return "if";
        case ConditionMode::IfNot: return "ifNot";
        case ConditionMode::Greater: return "greater";
        case ConditionMode::Less: return "less";
        case ConditionMode::Equals: return "equals";
        case ConditionMode::NotEqual: return "notEqual";
    }
    return "";
}

// Turns the stored float back into the JSON kind that readParameters demands: 1 becomes true for a
// trigger, and 3.0 becomes the whole number 3 for an int.
json parameterJson(const AnimatorParameter& p) {
    json out = {{"name", p.name}, {"type", typeName(p.type)}};
    if (p.type == ParameterType::Bool || p.type == ParameterType::Trigger)
        out["default"] = p.defaultValue != 0;
    else if (p.type == ParameterType::Int)
        out["default"] = static_cast<int>(p.defaultValue);
    else
        out["default"] = p.defaultValue;
    return out;
}

json stateJson(const AnimatorState& s) {
    json out = {{"name", s.name}, {"clip", s.clip}, {"length", s.length}, {"loop", s.loop}, {"speed", s.speed}};
    json events = json::array();
    for (const ClipEvent& e : s.events) {
        json event = {{"time", e.time}, {"function", e.function}};
        // Written only when set; a null here would be refused on reading, and an empty text would
        // read back as a real argument.
        if (e.argument) event["argument"] = *e.argument;
        events.push_back(std::move(event));
    }
    out["events"] = std::move(events);
    json tracks = json::array();
    for (const KeyframeTrack& t : s.tracks) {
        json keys = json::array();
        const int count = componentCount(t.property());
        for (const Keyframe& k : t.keys()) {
            json value;
            // One component is written as a plain number and several as a list, both forms that
            // readKey accepts. The count comes from the property, so unused slots of the key are
            // not written.
            if (count == 1) {
                value = k.value[0];
            } else {
                value = json::array();
                for (int c = 0; c < count; ++c) value.push_back(k.value[c]);
            }
            keys.push_back({{"time", k.time}, {"value", std::move(value)}});
        }
        tracks.push_back({{"target", t.target()}, {"property", propertyName(t.property())}, {"keys", std::move(keys)}});
    }
    out["tracks"] = std::move(tracks);
    return out;
}

}  // namespace

// Each stored index is used without a range check, so the controller must be consistent, as one
// from read is. Names take the place of indexes, so the output does not depend on positions in the
// lists.
json AnimatorControllerJson::write(const AnimatorController& controller) {
    json parameters = json::array();
    for (const AnimatorParameter& p : controller.parameters) parameters.push_back(parameterJson(p));
    json states = json::array();
    for (const AnimatorState& s : controller.states) states.push_back(stateJson(s));
    json transitions = json::array();
    for (const AnimatorTransition& t : controller.transitions) {
        json transition = {{"to", controller.states[t.to].name}};
        // The key is left out when there is no source state, which is how the reader recognises a
        // transition from any state; exitTime below follows the same rule.
        if (t.from) transition["from"] = controller.states[*t.from].name;
        if (t.exitTime) transition["exitTime"] = *t.exitTime;
        json conditions = json::array();
        // Mode and threshold are written for every condition, even where the reader would have
        // filled in the same values.
        for (const TransitionCondition& c : t.conditions)
            conditions.push_back({{"parameter", controller.parameters[c.parameter].name},
                                  {"mode", modeName(c.mode)},
                                  {"threshold", c.threshold}});
        transition["conditions"] = std::move(conditions);
        transitions.push_back(std::move(transition));
    }
    json out = {{"parameters", std::move(parameters)}, {"states", std::move(states)},
                {"transitions", std::move(transitions)}};
    // A controller without states has no name to give, and indexing the empty list would be out of
    // bounds. The reader copes with the missing key by staying at index 0.
    if (!controller.states.empty()) out["defaultState"] = controller.states[controller.defaultState].name;
    return out;
}

}  // namespace platform::anim
