#pragma once

#include <SDL.h>

#include "platform/input/PointerSource.h"
#include "platform/sdl/Viewport.h"

namespace platform::sdl {

// Turns SDL's mouse and touch-screen events into the single pointer the game reads. The left mouse button is
// the finger; on a touch screen the first finger down is, and other fingers are ignored until it lifts. Mouse
// events SDL makes up from touches are dropped, so one touch is not seen twice. Losing the window's focus
// cancels a press in progress.
class PointerTranslator {
public:
    // Where the game's screen sits, in drawing pixels, how many drawing pixels a window point spans (above 1
    // on high-density displays) and the game screen's own size, which the viewport shows scaled.
    void setView(const Viewport& viewport, float pixelsPerPoint, Vector2 screenSize);

    // Returns whether the event was a pointer event.
    bool handle(const SDL_Event& event, input::PointerSource& pointer);

private:
    Vector2 fromWindowPoint(float x, float y) const;
    Vector2 fromTouch(float normalizedX, float normalizedY) const;

    Viewport view;
    float scale = 1;
    float screenPerViewportPixel = 1;
    bool mouseDown = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace platform::sdl
