/*
 * Runs the move countdown on top of the shared Timer, which holds the end time, while pauseElapsed
 * holds the correction added to it. awake sets the length without starting, activateTimer starts a
 * move for one player, and update redraws the bars and text until the time runs out or stopTimer
 * is called. The time left is therefore Timer::TimeLeft() plus pauseElapsed wherever it is shown
 * or tested.
 */
#include "match/TimerController.h"

#include <cmath>
#include <string>

#include "frontend/AudioManager.h"
#include "match/GameplayController.h"
#include "match/Timer.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::ui::Color;

namespace {

const Color kYellow(1, 0.92f, 0.016f, 1);
const Color kRed(1, 0, 0, 1);

// Pads 7 to "07" and leaves longer numbers whole.
std::u16string twoDigits(int value) {
    std::string s = std::to_string(value);
    if (s.size() < 2) s.insert(s.begin(), '0');
    return std::u16string(s.begin(), s.end());
}

}  // namespace

void TimerController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<TimerController>("TimerController")
        .field("player1Fill", &TimerController::player1Fill)
        .field("player2Fill", &TimerController::player2Fill)
        .field("timerText", &TimerController::timerText);
}

void TimerController::awake() {
    Timer::useClock(&time());
    float duration = kDefaultDuration;
    // The chosen length counts only in a real single-player game; other matches use the default of
    // 45 seconds.
    if (GlobalVars::isSinglePlayer && !MultiplayerGameController::isFakeStarting) {
        switch (GlobalVars::timerChosen) {
            case 0:
                timed = false;
                if (timerText) {
                    // An 8 turned on its side reads as the infinity sign. Returning here leaves
                    // Timer's duration unset.
                    timerText->text = u"8";
                    timerText->transform().setLocalEulerAngles({0, 0, -90});
                }
                return;
            case 1: duration = 45; break;
            case 2: duration = 30; break;
            case 3: duration = 15; break;
            default: break;
        }
    }
    if (timerText) timerText->text = u"00:" + twoDigits(static_cast<int>(duration));
    fillRate = 1 / duration;
    // Set stores the duration and Stop then clears only the end time, so nothing runs until
    // activateTimer calls Reset. With 30 seconds, fillRate is 1/30 and 15 seconds left fill half
    // the bar.
    Timer::Set(duration);
    Timer::Stop();
}

void TimerController::onDestroy() {
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    // Clears the clock only while it is still ours, so that one set from elsewhere stays in place.
    if (Timer::clock() == &time()) Timer::useClock(nullptr);
}

void TimerController::onApplicationPause(bool paused) {
    const bool inOnlineMatch = GameplayController::Instance && GameplayController::Instance->isMP;
    if (!inOnlineMatch) return;
    if (paused) {
        // Remembers whether a countdown was running, so that coming back does not start a stopped
        // one. Nothing is added back for the time away.
        activeWhenBackgrounded = isTimerActive;
        isTimerActive = false;
    } else if (activeWhenBackgrounded) {
        isTimerActive = true;
        activeWhenBackgrounded = false;
    }
}

void TimerController::activateTimer(bool isPlayer) {
    if (GlobalVars::timerChosen == 0) return;
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    isplayer = isPlayer;
    isTimerActive = true;
    if (timerText) timerText->color = Color::white();
    pauseElapsed = 0;
    pausedBefore = 0;
    // Starts from the full duration again. The warning flags are cleared in stopTimer, not here.
    Timer::Reset();
}

void TimerController::stopTimer() {
    if (GlobalVars::timerChosen == 0) return;
    isCritical = false;
    isTimerActive = false;
    isWarning = false;
    audioQueue = false;
    AudioManager::stopCue(AudioManager::TIMER_7_SEC);
    if (timerText) timerText->color = Color::white();
    Timer::Stop();
    pauseElapsed = 0;
    pausedBefore = 0;
    isPaused = false;
}

// Rounds up, so 0.2 seconds left still counts as 1.
int TimerController::getTimeLeft() const { return static_cast<int>(std::ceil(Timer::TimeLeft() + pauseElapsed)); }

void TimerController::pauseTimer() {
    // A second pause must not restart the pause clock: the time already paused would be lost.
    if (isPaused) return;
    isPaused = true;
    pauseStarted = time().utcNow();
    pausedBefore = pauseElapsed;
}

void TimerController::resumeTimer() {
    if (!isPaused) return;
    // Pauses add up: one of 3 seconds and a later one of 4 give 7.
    pauseElapsed = pausedBefore + static_cast<float>(time().utcNow().secondsSince(pauseStarted));
    pausedBefore = pauseElapsed;
    isPaused = false;
}

void TimerController::updateTimer(int timeLeft) {
    // Signed: an opponent with more time left gives us time back, one with less takes it.
    const int ours = static_cast<int>(std::ceil(Timer::TimeLeft()));
    pauseElapsed = static_cast<float>(timeLeft - ours);
    pausedBefore = pauseElapsed;
    isTimerActive = true;
}

void TimerController::showSeconds(int seconds) {
    if (timerText) timerText->text = u"00:" + (seconds >= 0 ? twoDigits(seconds) : std::u16string(u"00"));
}

void TimerController::update() {
    if (!isTimerActive) return;
    // While paused, this grows as fast as TimeLeft shrinks, so the time left stands still.
    if (isPaused) pauseElapsed = pausedBefore + static_cast<float>(time().utcNow().secondsSince(pauseStarted));
    const float left = Timer::TimeLeft() + pauseElapsed;
    platform::ui::Image* running = isplayer ? player1Fill.get() : player2Fill.get();
    platform::ui::Image* other = isplayer ? player2Fill.get() : player1Fill.get();
    if (running) running->setFillAmount(left * fillRate);
    if (other) other->setFillAmount(0);
    const int t = static_cast<int>(std::ceil(left));
    if (t <= 0) {
        lastUpdate = static_cast<float>(t);
        showSeconds(t);
        platform::engine::Log::info("time is up");
        if (GameplayController::Instance) GameplayController::Instance->timeIsUp();
        stopTimer();
        // Going on would set the warning flags that stopTimer has just cleared.
        return;
    }
    // The flags let each threshold act once per countdown: yellow from 9, the cue from 7, red from
    // 4. If the time jumps from 12 to 3, all three act in one frame and red, set last, remains.
    if (t < 10 && !isWarning) {
        isWarning = true;
        if (timerText) timerText->color = kYellow;
    }
    if (t <= 7 && !audioQueue) {
        audioQueue = true;
        AudioManager::playCue(AudioManager::TIMER_7_SEC);
    }
    if (t < 5 && !isCritical) {
        isCritical = true;
        if (timerText) timerText->color = kRed;
    }
    if (static_cast<float>(t) != lastUpdate) {
        lastUpdate = static_cast<float>(t);
        showSeconds(t);
    }
}

}  // namespace tallowmir
