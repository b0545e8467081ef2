/*
 * Keeps the size, frame-rate cap and sleep time-out that callers read back, and hands requests on
 * to a Display when one is set. With a display, setResolution leaves the stored size as it is, and
 * width() and height() change only through setSize. Without one, it stores the new size itself.
 */
#include "platform/engine/Screen.h"

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

Screen& Screen::of(Engine& engine) {
    if (Screen* existing = engine.findSystem<Screen>()) return *existing;
    return static_cast<Screen&>(engine.addSystem(std::make_unique<Screen>()));
}

Screen::Area Screen::safeArea() const {
    // Until an area has been set, the result is worked out per call and so follows every later
    // setSize.
    if (hasSafeArea) return safe;
    return Area{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

void Screen::setResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Log::warning("screen resolution " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return;
    }
    if (shown) shown->resolutionRequested(width, height, fullScreen);
    else setSize(width, height);
}

void Screen::setTargetFrameRate(int framesPerSecond) {
    frameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

void Screen::setSleepTimeout(int timeout) {
    sleep = timeout;
    if (shown) shown->sleepTimeoutChanged(timeout);
}

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1) return;
    screenWidth = width;
    screenHeight = height;
}

}  // namespace platform::engine
