#pragma once

namespace platform::engine {
class Clock;
}

namespace tallowmir {

// The move countdown's clock: one for the whole program, in seconds of real time since the app started,
// unaffected by pauses of the game's own time.
class Timer {
public:
    Timer() = delete;

    static inline float m_EndTime = 0;
    static inline float m_Duration = 0;

    // The clock the times are read from; the countdown of the match scene sets it. Without one, time
    // stands at 0.
    static void useClock(const platform::engine::Clock* clock) { source = clock; }
    static const platform::engine::Clock* clock() { return source; }

    static bool Running() { return m_Duration == 0 || m_EndTime > LocalTime(); }
    static float Duration() { return m_Duration; }
    static float LocalTime();
    static float TimeLeft() { return m_EndTime - LocalTime(); }
    static void Reset() { m_EndTime = LocalTime() + m_Duration; }
    static void Set(float duration) {
        m_EndTime = LocalTime() + duration;
        m_Duration = duration;
    }
    static void Set(float timeLeft, float totalDuration) {
        m_EndTime = LocalTime() + timeLeft;
        m_Duration = totalDuration;
    }
    static void Stop() { m_EndTime = 0; }

private:
    static inline const platform::engine::Clock* source = nullptr;
};

}  // namespace tallowmir
