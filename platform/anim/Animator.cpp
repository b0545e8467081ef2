/*
 * Connects a state machine to a scene object. Each step advances the machine, sends the clip
 * events it reports to the object's components, and then writes the current state's tracks to the
 * object and its children. The machine is built on first use from the inline controller or the
 * shared file, so parameter calls may come before awake. A controller swapped in during a step
 * waits until the advance has returned.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/TrackBinding.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::anim {

void Animator::registerType(engine::ComponentRegistry& registry) {
    // Scene-data bindings (a button, a delayed call) may start a state or pull a trigger by name.
    const auto text = [](const engine::MethodArgument& argument) {
        // An argument that holds no text becomes an empty name, where std::get would throw.
        const std::string* value = std::get_if<std::string>(&argument);
        return value ? *value : std::string();
    };
    registry.add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("controllerPath", &Animator::controllerPath)
        .method("play", [text](Animator& a, const engine::MethodArgument& argument) { a.play(text(argument)); })
        .method("setTrigger",
                [text](Animator& a, const engine::MethodArgument& argument) { a.setTrigger(text(argument)); });
}

void Animator::awake() {
    machine();
    // The flag keeps a second awake from adding the same animator to the system twice.
    if (!registeredWithSystem) {
        registeredWithSystem = true;
        AnimatorSystem::of(engine()).add(*this);
    }
}

// Other methods reach the machine through here, since stateMachine may still be empty. A
// controller given in the data wins, and controllerPath is looked up only when there is none.
AnimatorStateMachine& Animator::machine() {
    if (!stateMachine) {
        if (!controller && !controllerPath.empty())
            controller = AnimatorSystem::of(engine()).controllerFile(engine(), controllerPath);
        stateMachine.emplace(controller);
    }
    return *stateMachine;
}

void Animator::warnParameter(std::string_view kind, std::string_view name) {
    engine::Log::warning("animator on '" + gameObject().path() + "': no " + std::string(kind) + " parameter '" +
                         std::string(name) + "'");
}

void Animator::setBool(std::string_view name, bool value) {
    if (!machine().setBool(name, value)) warnParameter("bool", name);
}

bool Animator::getBool(std::string_view name) {
    if (!machine().hasParameter(name)) warnParameter("bool", name);
    return machine().getBool(name);
}

void Animator::setInteger(std::string_view name, int value) {
    if (!machine().setInteger(name, value)) warnParameter("int", name);
}

int Animator::getInteger(std::string_view name) {
    if (!machine().hasParameter(name)) warnParameter("int", name);
    return machine().getInteger(name);
}

void Animator::setFloat(std::string_view name, float value) {
    if (!machine().setFloat(name, value)) warnParameter("float", name);
}

float Animator::getFloat(std::string_view name) {
    if (!machine().hasParameter(name)) warnParameter("float", name);
    return machine().getFloat(name);
}

void Animator::setTrigger(std::string_view name) {
    if (!machine().setTrigger(name)) warnParameter("trigger", name);
}

void Animator::resetTrigger(std::string_view name) {
    if (!machine().resetTrigger(name)) warnParameter("trigger", name);
}

bool Animator::hasParameter(std::string_view name) { return machine().hasParameter(name); }

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!machine().play(stateName, normalizedTime)) {
        engine::Log::warning("animator on '" + gameObject().path() + "': no state '" + std::string(stateName) + "'");
        return;
    }
    // Poses the object at once; otherwise it would keep the old state's look until the next step.
    applyPose();
}

std::string Animator::currentStateName() { return machine().currentStateName(); }

std::string Animator::currentClipName() { return machine().currentClipName(); }

float Animator::normalizedTime() { return machine().normalizedTime(); }

void Animator::setController(std::shared_ptr<const AnimatorController> newController) {
    // True when a clip event, fired from inside step, asks for the swap. A null controller is
    // parked as an empty one, because a null pending means that no swap is waiting.
    if (stepping) {
        // Replacing the machine under its own advance would pull the state from under it.
        pending = newController ? std::move(newController) : std::make_shared<const AnimatorController>();
        return;
    }
    controller = std::move(newController);
    stateMachine.emplace(controller);
}

void Animator::step(float seconds) {
    stepping = true;
    machine().advance(seconds, [this](const ClipEvent& e) { fire(e); });
    stepping = false;
    // The swap comes before applyPose, so this frame already shows the new controller's default
    // state and not a last pose of the old one.
    if (pending) {
        controller = std::move(pending);
        pending.reset();
        stateMachine.emplace(controller);
    }
    applyPose();
}

void Animator::fire(const ClipEvent& event) {
    // An earlier event of the same frame may have switched this animator off; the rest then stay silent.
    if (!isActiveAndEnabled() || isDestroying()) return;
    const engine::MethodArgument argument =
        event.argument ? engine::MethodArgument(*event.argument) : engine::MethodArgument();
    // The event counts as handled if sendMessage returns true; a false result is only logged, and
    // the animation goes on.
    if (!gameObject().sendMessage(event.function, argument))
        engine::Log::warning("animator on '" + gameObject().path() + "': clip event '" + event.function +
                             "' has no receiver");
}

void Animator::applyPose() {
    const AnimatorState* state = machine().currentState();
    // With no state or no tracks nothing is written, so the object keeps the values it last had.
    if (!state || state->tracks.empty()) return;
    const float t = machine().clipTime();
    const engine::ComponentRegistry& registry = engine().registry();
    for (const KeyframeTrack& track : state->tracks) {
        // An empty target means the animator's own object. A child that cannot be found skips its
        // own track, and the remaining tracks still apply.
        engine::GameObject* target = track.target().empty() ? &gameObject() : gameObject().findChild(track.target());
        if (!target) continue;
        TrackBinding::apply(*target, track.property(), track.sample(t), registry);
    }
}

}  // namespace platform::anim
