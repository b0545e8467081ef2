#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform::engine {

class Behaviour;
class Clock;
class RoutineScheduler;

enum class RoutineWait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Predicate, Routine };

// The scheduler's record of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;

    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0;
    int64_t waitFrame = 0;
    uint64_t waitSerial = 0;
    std::function<bool()> predicate;
    bool keepWhile = false;
    std::weak_ptr<RoutineState> awaited;
    // A routine awaited directly (co_await child()) ends with its parent.
    std::weak_ptr<RoutineState> nestedChild;
    std::vector<std::weak_ptr<RoutineState>> waiters;

    bool running = false;
    bool stopRequested = false;
    bool ended = false;
};

// Runs every routine of one engine. Routines are resumed only from here, so a routine that stops itself
// (or its owner) while running is ended safely when it next suspends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(Behaviour& owner);

    // Frame stages.
    void runDue();
    void runEndOfFrame();

    int runningCount() const;

    // Called by the waits when a routine suspends.
    void beginWait(RoutineState& state, RoutineWait wait);
    std::shared_ptr<RoutineState> startNested(RoutineState& parent, Routine child);
    bool awaitRoutine(RoutineState& waiting, const std::weak_ptr<RoutineState>& target);
    const Clock& clock() const { return clockRef; }

private:
    std::shared_ptr<RoutineState> launch(Behaviour& owner, Routine routine);
    void resume(RoutineState& state);
    void stopState(RoutineState& state);
    void end(RoutineState& state);
    bool isDue(const RoutineState& state, int64_t frame) const;
    void compact();

    const Clock& clockRef;
    std::vector<std::shared_ptr<RoutineState>> routines;
    uint64_t nextSerial = 1;
    int depth = 0;
};

}  // namespace platform::engine
