/*
 * Mouse and touch events drive one press at a time: mouseDown or fingerDown is set by an accepted
 * press, and motion and release count only while it holds. Positions go from the window to drawing
 * pixels, then through the viewport to the game's own screen. setView has to be called before
 * positions are right, and again when the window changes size.
 */
#include "platform/sdl/PointerTranslator.h"

namespace platform::sdl {

void PointerTranslator::setView(const Viewport& viewport, float pixelsPerPoint, Vector2 screenSize) {
    view = viewport;
    scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    // A game screen 1080 wide in a viewport 540 wide gives 2. The width alone decides, so the
    // viewport must keep the screen's shape.
    screenPerViewportPixel = screenSize.x > 0 ? screenSize.x / static_cast<float>(viewport.width) : 1;
}

Vector2 PointerTranslator::fromWindowPoint(float x, float y) const {
    return view.toScreen({x * scale, y * scale}) * screenPerViewportPixel;
}

// Touch positions are fractions of the whole window, whose drawing size the viewport was fitted to.
Vector2 PointerTranslator::fromTouch(float normalizedX, float normalizedY) const {
    // The margins are equal on both sides: width 540 with x 30 means a window of 600.
    const float windowWidth = static_cast<float>(view.width + 2 * view.x);
    const float windowHeight = static_cast<float>(view.height + 2 * view.y);
    return view.toScreen({normalizedX * windowWidth, normalizedY * windowHeight}) * screenPerViewportPixel;
}

bool PointerTranslator::handle(const SDL_Event& event, input::PointerSource& pointer) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A dropped event still returns true, as it was a pointer event.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown)
                return true;
            mouseDown = true;
            pointer.press(fromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return true;
            pointer.moveTo(fromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            // The release of a press that was never accepted must not end a finger's press.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown)
                return true;
            mouseDown = false;
            pointer.release(fromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_FINGERDOWN:
            if (fingerDown || mouseDown) return true;
            fingerDown = true;
            // Motion and release are matched by this id, so a second finger cannot move or end the
            // press.
            finger = event.tfinger.fingerId;
            pointer.press(fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!fingerDown || event.tfinger.fingerId != finger) return true;
            pointer.moveTo(fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!fingerDown || event.tfinger.fingerId != finger) return true;
            fingerDown = false;
            pointer.release(fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown || fingerDown)) {
                // Cleared so that a release arriving later is ignored.
                mouseDown = fingerDown = false;
                pointer.cancel();
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform::sdl
