/*
 * Connects co_await expressions to the scheduler. The await_suspend methods fetch the RoutineState
 * from the waiting coroutine's promise, store what the wait needs in it and hand it to the
 * scheduler, which later resumes the coroutine. That state pointer is set when the scheduler
 * launches the routine and is null until then.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"

namespace platform::engine {

// The exception goes no further than the log line; the coroutine then reaches its final suspend,
// so the scheduler ends it like a finished one and its waiters go on.
void Routine::promise_type::unhandled_exception() { Log::error("a routine ended with an exception"); }

Routine& Routine::operator=(Routine&& other) noexcept {
    // Self-assignment would otherwise destroy the frame being kept.
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine::Handle Routine::release() {
    Handle h = handle;
    handle = nullptr;
    return h;
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle waiting) {
    RoutineState* parent = waiting.promise().state;
    if (!parent) return false;
    // The child runs at once up to its first wait. If it has already ended there, returning false
    // lets the parent continue without suspending.
    std::shared_ptr<RoutineState> started = parent->scheduler->startNested(*parent, std::move(child));
    if (!started || started->ended) return false;
    return parent->scheduler->awaitRoutine(*parent, started);
}

bool RoutineHandle::isRunning() const {
    const auto s = state.lock();
    return s && !s->ended;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    const auto s = target.lock();
    return !s || s->ended;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    RoutineState* state = waiting.promise().state;
    if (!state) return false;
    return state->scheduler->awaitRoutine(*state, target);
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    RoutineState* state = waiting.promise().state;
    if (state) state->scheduler->beginWait(*state, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle waiting) const {
    RoutineState* state = waiting.promise().state;
    if (state) state->scheduler->beginWait(*state, RoutineWait::EndOfFrame);
}

void WaitSeconds::await_suspend(Routine::Handle waiting) const {
    RoutineState* state = waiting.promise().state;
    if (!state) return;
    // An absolute time: with the clock at 10.0 and seconds 2, isDue passes near 12.0.
    state->wakeAt = state->scheduler->clock().timeAsDouble() + seconds;
    state->scheduler->beginWait(*state, RoutineWait::GameSeconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle waiting) const {
    RoutineState* state = waiting.promise().state;
    if (!state) return;
    state->wakeAt = state->scheduler->clock().realtimeAsDouble() + seconds;
    state->scheduler->beginWait(*state, RoutineWait::RealSeconds);
}

void WaitPredicate::await_suspend(Routine::Handle waiting) {
    RoutineState* state = waiting.promise().state;
    if (!state) return;
    // Moved into the record because isDue tests it again on later frames.
    state->predicate = std::move(predicate);
    state->keepWhile = keepWhile;
    state->scheduler->beginWait(*state, RoutineWait::Predicate);
}

}  // namespace platform::engine
