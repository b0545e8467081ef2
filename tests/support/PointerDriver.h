#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "tests/support/SceneHarness.h"

namespace tests {

// Works a scene's UI the way a finger does, frame by frame, through the same pointer feed the app fills:
// taps on named objects, drags from one object to another or along a path, press and hold; and reads what
// a text shows. Points are screen pixels ((0, 0) at the lower left); an object's point is the centre of
// its rectangle. Installs the UI on the harness's engine.
class PointerDriver {
public:
    using Vector2 = platform::engine::Vector2;

    explicit PointerDriver(SceneHarness& harness);

    // Where the object is on the screen: the centre of its rectangle on a screen canvas; for an object in
    // the world (a world canvas, or no canvas) its world centre through setWorldToScreen. A test failure
    // when the object is missing.
    Vector2 pointOf(std::string_view path) const;
    // The scene camera's mapping from world x and y to screen pixels (identity until set).
    void setWorldToScreen(std::function<Vector2(Vector2)> mapping) { worldToScreen = std::move(mapping); }

    // Each of these runs the frames it needs: one for a press, one per move, one for the release.
    void tap(std::string_view path);
    void tapAt(Vector2 point);
    void press(Vector2 point);
    void moveTo(Vector2 point);
    void release();
    // Press on `from`, move over `frames` frames in even steps to `to`, release there.
    void drag(std::string_view from, std::string_view to, int frames = 10);
    // Press at the first point, move through the others, `framesPerLeg` frames for each leg, release.
    void dragAlong(const std::vector<Vector2>& points, int framesPerLeg = 5);
    // Press, keep still for `seconds` of game time, release.
    void pressAndHold(std::string_view path, float seconds);

    // Keys for the focused text field.
    void type(std::u16string_view text);
    void submit();

    // What the object's text (or 3D text) shows, tags removed; empty when it is not drawn.
    std::u16string textShown(std::string_view path) const;
    std::string textShownUtf8(std::string_view path) const;

private:
    SceneHarness& h;
    std::function<Vector2(Vector2)> worldToScreen;
};

}  // namespace tests
