/*
 * Drives started routines through their life: launch takes over the coroutine, lists its record
 * and runs it to its first wait; runDue and runEndOfFrame later resume those whose wait is over;
 * end destroys the frame, stops a nested child and resumes the waiters. Since resumed code may
 * call back into start or stop, those two, stopAll and the frame passes raise depth, and ended
 * records leave the list when it returns to 0, so the indexes of running loops stay valid.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"

namespace platform::engine {

namespace {
// Frame deltas add up with rounding; a wait of 1 s at 60 frames a second ends on the 60th frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clockRef(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed directly rather than through end, so no waiter is resumed during
    // teardown.
    for (auto& s : routines) {
        if (s->handle) s->handle.destroy();
        s->handle = nullptr;
        s->ended = true;
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::launch(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = &owner;
    state->scheduler = this;
    // Must be set before resume: the first co_await reads it to find its record.
    state->handle.promise().state = state.get();
    ++owner.routineCount;
    routines.push_back(state);
    resume(*state);
    return state;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
    ++depth;
    auto state = launch(owner, std::move(routine));
    --depth;
    if (depth == 0) compact();
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::startNested(RoutineState& parent, Routine child) {
    auto state = launch(*parent.owner, std::move(child));
    if (state && !state->ended) parent.nestedChild = state;
    return state;
}

bool RoutineScheduler::awaitRoutine(RoutineState& waiting, const std::weak_ptr<RoutineState>& target) {
    auto t = target.lock();
    // Registering with an ended target would leave the caller waiting for a wake-up that has
    // already happened.
    if (!t || t->ended) return false;
    waiting.awaited = t;
    t->waiters.push_back(waiting.weak_from_this());
    beginWait(waiting, RoutineWait::Routine);
    return true;
}

void RoutineScheduler::beginWait(RoutineState& state, RoutineWait wait) {
    state.wait = wait;
    state.waitFrame = clockRef.frameCount();
    state.waitSerial = nextSerial++;
}

void RoutineScheduler::resume(RoutineState& state) {
    if (state.ended || state.running) return;
    // Cleared before the coroutine runs, because its next co_await fills these fields again;
    // clearing them afterwards would wipe out the new wait.
    state.wait = RoutineWait::None;
    state.predicate = nullptr;
    state.awaited.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() || state.stopRequested) end(state);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.target().lock()) {
        ++depth;
        stopState(*s);
        --depth;
        if (depth == 0) compact();
    }
}

void RoutineScheduler::stopState(RoutineState& state) {
    if (state.ended) return;
    // A coroutine cannot be destroyed while it executes; resume ends it once it suspends.
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    end(state);
}

void RoutineScheduler::stopAll(Behaviour& owner) {
    ++depth;
    // The size is read again each turn, as ending a routine can resume waiters that start new
    // ones.
    for (size_t i = 0; i < routines.size() && owner.routineCount > 0; ++i) {
        auto s = routines[i];
        if (s->owner == &owner) stopState(*s);
    }
    --depth;
    if (depth == 0) compact();
}

void RoutineScheduler::end(RoutineState& state) {
    if (state.ended) return;
    // Set first: destroying the frame runs its locals' destructors, and stopping the child walks a
    // waiter list that can include this routine; both must find it ended.
    state.ended = true;
    auto keepAlive = state.shared_from_this();
    if (state.handle) state.handle.destroy();
    state.handle = nullptr;
    // The predicate stays until the record is dropped: it may be the caller being run right now.
    --state.owner->routineCount;
    if (auto child = state.nestedChild.lock()) stopState(*child);
    const auto waiters = std::move(state.waiters);
    for (const auto& w : waiters) {
        auto waiter = w.lock();
        if (!waiter || waiter->ended || waiter->wait != RoutineWait::Routine) continue;
        if (waiter->awaited.lock().get() != &state) continue;
        if (waiter->owner->isDestroying()) continue;
        resume(*waiter);
    }
}

bool RoutineScheduler::isDue(const RoutineState& state, int64_t frame) const {
    if (state.waitFrame >= frame) return false;
    switch (state.wait) {
        case RoutineWait::NextFrame: return true;
        // With wakeAt 12.0, a clock at 11.9999995 is already due, as the slack lifts it to
        // 12.0000005.
        case RoutineWait::GameSeconds: return clockRef.timeAsDouble() + kTimeSlack >= state.wakeAt;
        case RoutineWait::RealSeconds: return clockRef.realtimeAsDouble() + kTimeSlack >= state.wakeAt;
        case RoutineWait::Predicate: return !state.predicate || state.predicate() != state.keepWhile;
        default: return false;
    }
}

void RoutineScheduler::runDue() {
    const int64_t frame = clockRef.frameCount();
    const size_t count = routines.size();
    ++depth;
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines[i].get();
        if (s->ended || s->running || s->wait == RoutineWait::None) continue;
        if (s->owner->isDestroying()) continue;
        if (!isDue(*s, frame)) continue;
        auto keepAlive = routines[i];
        resume(*s);
    }
    --depth;
    if (depth == 0) compact();
}

void RoutineScheduler::runEndOfFrame() {
    // Waits begun during this pass get serials from phaseStart on. With nextSerial at 8, a wait
    // numbered 7 resumes; if that routine awaits endOfFrame again it gets 8 or more and is left
    // for the next pass. The frame number could not tell them apart, as waits begun earlier in
    // this frame are due too.
    const uint64_t phaseStart = nextSerial;
    const size_t count = routines.size();
    ++depth;
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines[i].get();
        if (s->ended || s->running || s->wait != RoutineWait::EndOfFrame || s->waitSerial >= phaseStart) continue;
        if (s->owner->isDestroying()) continue;
        auto keepAlive = routines[i];
        resume(*s);
    }
    --depth;
    if (depth == 0) compact();
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(routines.begin(), routines.end(), [](const auto& s) { return !s->ended; }));
}

void RoutineScheduler::compact() {
    std::erase_if(routines, [](const auto& s) { return s->ended; });
}

}  // namespace platform::engine
