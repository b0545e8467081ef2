/*
 * Forwards a behaviour's requests to the engine's routine scheduler and its list of delayed calls.
 * engine() and gameObject() go through the owner, which is null until the component is added to an
 * object, so most operations check isAttached() first. Starting work while unattached is logged;
 * stopping or querying it then quietly does nothing or returns false.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

void Behaviour::setEnabled(bool value) {
    // Setting the same value again must not tell the engine of a change that did not happen.
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before attachment only the flag is stored.
    if (isAttached()) engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabledFlag && gameObject().activeInHierarchy(); }

Clock& Behaviour::time() const { return engine().time(); }
Random& Behaviour::random() const { return engine().random(); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!isAttached()) {
        Log::warning("routine not started: the behaviour is on no object yet");
        return {};
    }
    // Must follow the attachment check, since gameObject() dereferences the owner. A refused
    // caller gets an empty handle.
    if (!gameObject().isLive() || !gameObject().activeInHierarchy()) {
        Log::warning("routine not started: '" + gameObject().path() + "' is inactive");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    if (isAttached()) engine().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    // The count lets a behaviour without routines skip the scheduler.
    if (routineCount > 0 && isAttached()) engine().routines().stopAll(*this);
}

void Behaviour::invoke(std::string_view method, float seconds) { invokeRepeating(method, seconds, 0); }

void Behaviour::invokeRepeating(std::string_view method, float seconds, float repeatRate) {
    if (!isAttached()) {
        Log::error("invoke '" + std::string(method) + "': the behaviour is on no object yet");
        return;
    }
    // The name is resolved when the call is scheduled, so an unknown one is reported here and not
    // when the delay runs out.
    const ComponentType* type = engine().registry().typeOf(*this);
    const MethodInfo* info = type ? type->method(method) : nullptr;
    if (!info) {
        Log::error("invoke: '" + gameObject().path() + "' has no operation '" + std::string(method) + "'");
        return;
    }
    // Copied out so that the lambda does not hold on to the registry's MethodInfo. It does capture
    // this, so the pending call must end with the behaviour.
    auto call = info->call;
    engine().invokes().add(*this, std::string(method), [this, call] { call(*this, MethodArgument{}); }, seconds,
                           repeatRate);
}

void Behaviour::cancelInvoke(std::string_view method) {
    if (isAttached()) engine().invokes().cancel(*this, method);
}
void Behaviour::cancelInvoke() {
    if (isAttached()) engine().invokes().cancelAll(*this);
}
bool Behaviour::isInvoking(std::string_view method) const {
    return isAttached() && engine().invokes().isPending(*this, method);
}
bool Behaviour::isInvoking() const { return isAttached() && engine().invokes().isPending(*this); }

}  // namespace platform::engine
