/*
 * Slides a tab's icon between two resting positions and switches the tab's extra objects and
 * animation to match. moveUp and moveDown each set up the visible state at once, then hand target
 * offsets to the moveOffsets routine, which moves the icon over several frames. Both stop the
 * running routine first, so one slide at a time writes to the icon.
 */
#include "menu/BottomBarIconPoper.h"

#include "menu/SideBarMenuController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace tallowmir {

using platform::engine::Vector2;

void BottomBarIconPoper::moveUp() {
    for (auto& object : objectsToHide)
        if (object) object->setActive(true);
    // The animator is enabled before play because moveDown leaves it disabled.
    if (animator) {
        animator->setEnabled(true);
        animator->play("BottomBar_Arrows_And_Text_Animations");
    }
    // A slide cut short here leaves the icon midway, and the next one starts from that spot
    // without a jump.
    stopAllRoutines();
    startRoutine(moveOffsets({-rightValueOnFocus, -topValueOnFocus}, {leftValueOnFocus, botValueOnFocus}));
}

void BottomBarIconPoper::moveDown() {
    for (auto& object : objectsToHide)
        if (object) object->setActive(false);
    if (animator) {
        animator->play("Idle");
        animator->setEnabled(false);
    }
    stopAllRoutines();
    startRoutine(moveOffsets({-rightValueOffFocus, -topValueOffFocus}, {leftValueOffFocus, botValueOffFocus}));
}

// Reads the starting offsets from the icon itself. With a duration of zero the loop is skipped, so
// nothing is divided by zero and the icon goes straight to its target.
platform::engine::Routine BottomBarIconPoper::moveOffsets(Vector2 offsetMax, Vector2 offsetMin) {
    if (!icon) co_return;
    const Vector2 fromMax = icon->offsetMax();
    const Vector2 fromMin = icon->offsetMin();
    const float duration = SideBarMenuController::animationTime;
    for (float t = 0; t < duration; t += time().deltaTime()) {
        const float f = t / duration;
        icon->setOffsetMax(Vector2::lerp(fromMax, offsetMax, f));
        icon->setOffsetMin(Vector2::lerp(fromMin, offsetMin, f));
        co_await nextFrame();
        // The icon may have been destroyed while the routine was waiting.
        if (!icon) co_return;
    }
    // The loop ends with f still below 1, so the exact target is set here.
    icon->setOffsetMax(offsetMax);
    icon->setOffsetMin(offsetMin);
}

void BottomBarIconPoper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<BottomBarIconPoper>("BottomBarIconPoper")
        .field("icon", &BottomBarIconPoper::icon)
        .field("objectsToHide", &BottomBarIconPoper::objectsToHide)
        .field("animator", &BottomBarIconPoper::animator)
        .field("topValueOnFocus", &BottomBarIconPoper::topValueOnFocus)
        .field("botValueOnFocus", &BottomBarIconPoper::botValueOnFocus)
        .field("leftValueOnFocus", &BottomBarIconPoper::leftValueOnFocus)
        .field("rightValueOnFocus", &BottomBarIconPoper::rightValueOnFocus)
        .field("topValueOffFocus", &BottomBarIconPoper::topValueOffFocus)
        .field("botValueOffFocus", &BottomBarIconPoper::botValueOffFocus)
        .field("leftValueOffFocus", &BottomBarIconPoper::leftValueOffFocus)
        .field("rightValueOffFocus", &BottomBarIconPoper::rightValueOffFocus)
        .method("moveUp", &BottomBarIconPoper::moveUp)
        .method("moveDown", &BottomBarIconPoper::moveDown);
}

}  // namespace tallowmir
