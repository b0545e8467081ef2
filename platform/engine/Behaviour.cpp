#include "platform/engine/Behaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

void Behaviour::setEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabledFlag && gameObject().activeInHierarchy(); }

Clock& Behaviour::time() const { return engine().time(); }
Random& Behaviour::random() const { return engine().random(); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!gameObject().isLive() || !gameObject().activeInHierarchy()) {
        Log::warning("routine not started: '" + gameObject().path() + "' is inactive");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) { engine().routines().stop(handle); }

void Behaviour::stopAllRoutines() {
    if (routineCount > 0) engine().routines().stopAll(*this);
}

void Behaviour::invoke(std::string_view method, float seconds) { invokeRepeating(method, seconds, 0); }

void Behaviour::invokeRepeating(std::string_view method, float seconds, float repeatRate) {
    const ComponentType* type = engine().registry().typeOf(*this);
    const MethodInfo* info = type ? type->method(method) : nullptr;
    if (!info) {
        Log::error("invoke: '" + gameObject().path() + "' has no operation '" + std::string(method) + "'");
        return;
    }
    auto call = info->call;
    engine().invokes().add(*this, std::string(method), [this, call] { call(*this, MethodArgument{}); }, seconds,
                           repeatRate);
}

void Behaviour::cancelInvoke(std::string_view method) { engine().invokes().cancel(*this, method); }
void Behaviour::cancelInvoke() { engine().invokes().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view method) const { return engine().invokes().isPending(*this, method); }
bool Behaviour::isInvoking() const { return engine().invokes().isPending(*this); }

}  // namespace platform::engine
