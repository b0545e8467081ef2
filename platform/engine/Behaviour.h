#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::engine {

class Clock;
class Random;

// A component with a lifecycle, per-frame calls, timed routines and delayed calls by name.
//
// Lifecycle, as the engine calls it:
// - awake: once, when the object is first active in a live scene (at creation of a scene or template,
//   after all its objects exist and their scene-data fields are set; or at the first activation; or at once
//   when added at run time to an active object). It runs even when the behaviour itself is disabled.
// - onEnable / onDisable: each time the behaviour becomes / stops being both enabled and active in the
//   hierarchy (and onDisable before onDestroy).
// - start: once, just before the first update, in the frame's start stage (one created after that stage
//   starts in the next frame).
// - update, lateUpdate each frame; fixedUpdate on each fixed step (Clock::kFixedDeltaTime of game time):
//   only while enabled and active, after start, and not once destroy() is pending.
// - onDestroy: at the end of the frame destroy() was called in, when awake had run.
// - onApplicationPause(true/false): the app went to the background / came back.
//
// Routines (see Routine.h) stop when the object is deactivated or destroyed, not when only the behaviour is
// disabled. Delayed calls (invoke) name an operation registered for the behaviour's type in the component
// registry (ComponentTypeBuilder::method); they fire on game time, also while the behaviour is disabled or
// its object inactive, are not ended by stopAllRoutines, and end with the behaviour.
class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Calls the operation registered as `method` after `seconds` of game time (at the earliest on the next
    // frame). An unknown operation is logged and nothing is scheduled.
    void invoke(std::string_view method, float seconds);
    // The same, then again every repeatRate seconds until cancelled (a rate of 0 or less calls once).
    void invokeRepeating(std::string_view method, float seconds, float repeatRate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onApplicationPause(bool paused) { (void)paused; }

    Behaviour* asBehaviour() override { return this; }

protected:
    Clock& time() const;
    Random& random() const;

    static NextFrame nextFrame() { return {}; }
    static EndOfFrame endOfFrame() { return {}; }
    static WaitSeconds waitSeconds(float seconds) { return {seconds}; }
    static WaitRealSeconds waitRealSeconds(float seconds) { return {seconds}; }
    static WaitPredicate waitUntil(std::function<bool()> predicate) { return {std::move(predicate), false}; }
    static WaitPredicate waitWhile(std::function<bool()> predicate) { return {std::move(predicate), true}; }

private:
    friend class Engine;
    friend class RoutineScheduler;

    bool enabledFlag = true;
    bool enableDelivered = false;
    bool started = false;
    bool startQueued = false;
    bool registered = false;
    int routineCount = 0;
};

}  // namespace platform::engine
