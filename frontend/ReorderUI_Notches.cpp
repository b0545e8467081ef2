/*
 * Shifts and shrinks listed interface elements by the difference between the screen's resolution
 * and its safe area. start() records the authored places and sizes and then reorders once; after
 * that update() compares the orientation each frame and reorders on a change. reorder() turns the
 * gap into a shift for one side, and placeSide() applies it to that side's lists. start() has to
 * come first, since placeSide() touches only elements that have a recorded place.
 */
#include "frontend/ReorderUI_Notches.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Screen;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::RectTransform;

void ReorderUI_Notches::start() {
    upperOrLeftObjOriginalLocalPositions.clear();
    // A missing object gets a zero entry, so both lists keep the same indices. Skipping it would
    // pair every later object with its neighbour's place.
    for (const auto& o : upperOrLeftObjectsToMove)
        upperOrLeftObjOriginalLocalPositions.push_back(o ? o->transform().localPosition() : Vector3{});
    upperOrLeftObj_ToResize_OriginalSize.clear();
    upperOrLeftObj_ToResize_OriginalLocalPositions.clear();
    for (const auto& r : upperOrLeftObjects_ToResize) {
        upperOrLeftObj_ToResize_OriginalSize.push_back(r ? r->sizeDelta() : Vector2{});
        upperOrLeftObj_ToResize_OriginalLocalPositions.push_back(r ? r->transform().localPosition() : Vector3{});
    }
    bottomOrRightObjOriginalLocalPositions.clear();
    for (const auto& o : bottomOrRightObjectsToMove)
        bottomOrRightObjOriginalLocalPositions.push_back(o ? o->transform().localPosition() : Vector3{});
    bottomOrRightObj_ToResize_OriginalSize.clear();
    bottomOrRightObj_ToResize_OriginalLocalPositions.clear();
    for (const auto& r : bottomOrRightObjects_ToResize) {
        bottomOrRightObj_ToResize_OriginalSize.push_back(r ? r->sizeDelta() : Vector2{});
        bottomOrRightObj_ToResize_OriginalLocalPositions.push_back(r ? r->transform().localPosition() : Vector3{});
    }
    // Runs after all recording, because reorder() changes the very positions and sizes read above.
    reorder();
}

void ReorderUI_Notches::update() {
    if (Screen::of(engine()).orientation() != lastOrientation) reorder();
}

void ReorderUI_Notches::reorder() {
    const Screen& screen = Screen::of(engine());
    // Zero in both parts stands for not measured yet.
    if (screenResolutionSafeArea.x == 0 && screenResolutionSafeArea.y == 0) {
        const Screen::Area safe = screen.safeArea();
        screenResolutionSafeArea = Vector2{safe.width, safe.height};
    }
    // Stored before the returns below; otherwise update() would call reorder() again on every
    // frame after one of them is taken.
    lastOrientation = screen.orientation();
    screenResolution = Vector2{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // Without a gap nothing is moved, and the elements keep their present places.
    if (screenResolution.x == screenResolutionSafeArea.x && screenResolution.y == screenResolutionSafeArea.y) return;

    // In portrait, a height of 2400 with a safe height of 2300 gives a heightGap of 100 and a
    // shift of (0, -100).
    const float heightGap = screenResolution.y - screenResolutionSafeArea.y;
    const float widthGap = screenResolution.x - screenResolutionSafeArea.x;
    switch (lastOrientation) {
    case Orientation::Portrait:
        moveDistance_Left_X = 0, moveDistance_Up_Y = heightGap, moveDistance_Right_X = 0, moveDistance_Bottom_Y = 0;
        break;
    case Orientation::PortraitUpsideDown:
        moveDistance_Left_X = 0, moveDistance_Up_Y = 0, moveDistance_Right_X = 0, moveDistance_Bottom_Y = heightGap;
        break;
    case Orientation::LandscapeLeft:
        moveDistance_Left_X = widthGap, moveDistance_Up_Y = 0, moveDistance_Right_X = 0, moveDistance_Bottom_Y = 0;
        break;
    case Orientation::LandscapeRight:
        moveDistance_Left_X = 0, moveDistance_Up_Y = 0, moveDistance_Right_X = widthGap, moveDistance_Bottom_Y = 0;
        break;
    // An orientation outside these four leaves the distances and the elements as they are.
    default: return;
    }

    if (lastOrientation == Orientation::Portrait || lastOrientation == Orientation::LandscapeLeft) {
        placeSide(upperOrLeftObjectsToMove, upperOrLeftObjOriginalLocalPositions, upperOrLeftObjects_ToResize,
                  upperOrLeftObj_ToResize_OriginalSize, upperOrLeftObj_ToResize_OriginalLocalPositions,
                  Vector2{-moveDistance_Left_X, -moveDistance_Up_Y});
    } else {
        placeSide(bottomOrRightObjectsToMove, bottomOrRightObjOriginalLocalPositions, bottomOrRightObjects_ToResize,
                  bottomOrRightObj_ToResize_OriginalSize, bottomOrRightObj_ToResize_OriginalLocalPositions,
                  Vector2{moveDistance_Right_X, moveDistance_Bottom_Y});
    }
}

// shift points into the screen: negative on the upper or left side, positive on the bottom or right side.
void ReorderUI_Notches::placeSide(const std::vector<Ref<GameObject>>& moved, const std::vector<Vector3>& movedFrom,
                                  const std::vector<Ref<RectTransform>>& resized, const std::vector<Vector2>& sizes,
                                  const std::vector<Vector3>& resizedFrom, Vector2 shift) {
    // Bounded by both lists, so an object added after start() has no recorded place and is left
    // alone.
    for (size_t i = 0; i < moved.size() && i < movedFrom.size(); ++i) {
        if (!moved[i]) continue;
        const Vector3 from = movedFrom[i];
        moved[i]->transform().setLocalPosition(Vector3{from.x + shift.x, from.y + shift.y, from.z});
    }
    // The shift without its sign: an element shrinks whichever way it moves.
    const Vector2 gap{shift.x < 0 ? -shift.x : shift.x, shift.y < 0 ? -shift.y : shift.y};
    for (size_t i = 0; i < resized.size() && i < sizes.size() && i < resizedFrom.size(); ++i) {
        if (!resized[i]) continue;
        // With a shift of (0, -100) a height of 600 becomes 600 - 1.2 * 100 = 480.
        resized[i]->setSizeDelta(Vector2{sizes[i].x - 1.2f * gap.x, sizes[i].y - 1.2f * gap.y});
        const Vector3 from = resizedFrom[i];
        // The same shift takes y from 50 to 50 - 0.5 * 100 = 0; z stays.
        resized[i]->transform().setLocalPosition(Vector3{from.x + 0.5f * shift.x, from.y + 0.5f * shift.y, from.z});
    }
}

// Only the four element lists are registered as fields; the recorded lists are filled by start()
// and the distances by reorder().
void ReorderUI_Notches::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ReorderUI_Notches>("ReorderUI_Notches")
        .field("upperOrLeftObjectsToMove", &ReorderUI_Notches::upperOrLeftObjectsToMove)
        .field("upperOrLeftObjects_ToResize", &ReorderUI_Notches::upperOrLeftObjects_ToResize)
        .field("bottomOrRightObjectsToMove", &ReorderUI_Notches::bottomOrRightObjectsToMove)
        .field("bottomOrRightObjects_ToResize", &ReorderUI_Notches::bottomOrRightObjects_ToResize);
}

}  // namespace tallowmir
