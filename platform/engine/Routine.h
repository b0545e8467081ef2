#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace platform::engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

// A timed routine: a C++20 coroutine returning Routine, owned by a Behaviour.
//
//     Routine Popup::fadeIn() {
//         for (float t = 0; t < 1; t += time().deltaTime() / 0.5f) { group->alpha = t; co_await nextFrame(); }
//         co_await waitSeconds(2);          // game time; frozen while timeScale is 0
//         co_await waitUntil([this] { return loaded; });
//         co_await otherRoutine();          // runs it as a child and waits for its end
//     }
//     RoutineHandle h = startRoutine(fadeIn());   // runs at once up to the first wait
//
// Where each wait resumes within a frame: nextFrame, waitSeconds, waitRealSeconds, waitUntil and waitWhile
// after update ("routines due", never in the frame the wait began); endOfFrame after render. waitUntil and
// waitWhile test their predicate at once and do not suspend when it already holds. Awaiting a routine (or its
// handle) resumes right after that routine ends or is stopped. A routine ends with its owner's destruction or
// deactivation; stopRoutine/stopAllRoutines end it early. A routine that is never started does nothing.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over (to the scheduler); this Routine becomes empty.
    Handle release();

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle;
};

// Names one started routine, for stopRoutine and for waiting on it. Empty or ended handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}

    bool isRunning() const;
    const std::weak_ptr<RoutineState>& target() const { return state; }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    std::weak_ptr<RoutineState> state;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// The waits. Inside a Behaviour the same names are available as members (nextFrame(), waitSeconds(2), ...).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (keepWhile false) or while it holds (keepWhile true).
struct WaitPredicate {
    std::function<bool()> predicate;
    bool keepWhile = false;
    bool await_ready() const { return !predicate || predicate() != keepWhile; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }
inline WaitRealSeconds waitRealSeconds(float seconds) { return {seconds}; }
inline WaitPredicate waitUntil(std::function<bool()> predicate) { return {std::move(predicate), false}; }
inline WaitPredicate waitWhile(std::function<bool()> predicate) { return {std::move(predicate), true}; }

}  // namespace platform::engine
