#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

// The move countdown of the match scene: "00:ss" with its colours, a fill bar per player and the
// seven-second cue; at zero it tells the match controller. Pauses add their whole length back.
class TimerController : public platform::engine::Behaviour {
public:
    static constexpr float kDefaultDuration = 45;

    float lastUpdate = 0;
    bool isTimerActive = false;
    bool isWarning = false;
    bool isCritical = false;
    bool audioQueue = false;
    bool isplayer = true;
    platform::engine::Ref<platform::ui::Image> player1Fill;
    platform::engine::Ref<platform::ui::Image> player2Fill;
    platform::engine::Ref<platform::ui::Text> timerText;
    float fillRate = 1 / kDefaultDuration;
    float pauseElapsed = 0;
    platform::engine::DateTime pauseStarted;
    bool isPaused = false;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void activateTimer(bool isPlayer);
    void stopTimer();
    int getTimeLeft() const;
    void pauseTimer();
    void resumeTimer();
    // The opponent's count of seconds left: the difference to ours is added, with its sign, to the time left.
    void updateTimer(int timeLeft);

    bool hasCountdown() const { return timed; }

private:
    void showSeconds(int seconds);

    bool timed = true;
    // Seconds of the pauses that have ended since the countdown started.
    float pausedBefore = 0;
    bool activeWhenBackgrounded = false;
};

}  // namespace tallowmir
