#pragma once

#include "platform/engine/FrameSystem.h"

namespace platform::engine {

class Engine;

// The device's screen as the game reads and sets it: its size in pixels, the safe area, the orientation, the
// resolution asked for, the frame-rate cap and the sleep time-out. The app keeps the size in step with its
// window and carries the requests out through its Display; with no display (tests, headless runs) requests
// are only remembered.
class Screen : public FrameSystem {
public:
    enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

    // Pixels from the lower left, like pointer positions.
    struct Area {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        bool operator==(const Area&) const = default;
    };

    // sleepTimeout values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // What carries the requests out (the app's window).
    class Display {
    public:
        virtual ~Display() = default;
        virtual void resolutionRequested(int width, int height, bool fullScreen) = 0;
        virtual void sleepTimeoutChanged(int timeout) = 0;
    };

    // The engine's screen, added on first use.
    static Screen& of(Engine& engine);

    int width() const { return screenWidth; }
    int height() const { return screenHeight; }
    // The part of the screen no notch or rounded corner covers; the whole screen unless the app says otherwise.
    Area safeArea() const;
    Orientation orientation() const { return screenHeight >= screenWidth ? Orientation::Portrait : Orientation::LandscapeLeft; }

    // Width and height of at least 1; anything else is refused with a log line.
    void setResolution(int width, int height, bool fullScreen);
    int targetFrameRate() const { return frameRate; }
    // Frames a second the app draws at most; 0 or less means the platform's default (60).
    void setTargetFrameRate(int framesPerSecond);
    int sleepTimeout() const { return sleep; }
    void setSleepTimeout(int timeout);

    // --- app side
    void setDisplay(Display* display) { shown = display; }
    void setSize(int width, int height);
    void setSafeArea(Area area) { safe = area; hasSafeArea = true; }

    static constexpr int kDefaultFrameRate = 60;

private:
    Display* shown = nullptr;
    int screenWidth = 1080;
    int screenHeight = 1920;
    Area safe;
    bool hasSafeArea = false;
    int frameRate = kDefaultFrameRate;
    int sleep = kSystemSetting;
};

}  // namespace platform::engine
